// Share links: the program and the switches travel in the link's fragment;
// opening the link offers the program without touching the student's own
// draft; a damaged link, or one that would unpack to too much, is refused
// with a message.
//
// KORVEL_DIST: the built page (build-web/dist).

import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import zlib from 'node:zlib';
import { openPage, text, typeProgram } from './browser.mjs';

const dist = process.env.KORVEL_DIST ?? path.resolve('../build-web/dist');
const kShared = '* shared\nSTART\tLDA\tA,<$8080>\n\tINT\n\tEND';
const kMine = '* my own work\n\tNOP\n\tEND';

const source = (page) => page.evaluate(() => window.korvelPage.editor.state.doc.toString());

async function message(page) {
  await page.waitForSelector('#messageBox[open]');
  return text(page, '#messageText');
}

async function press(page, label) {
  await page.locator('#messageButtons button', { hasText: label }).click();
  await page.waitForSelector('#messageBox:not([open])', { state: 'attached' });
}

async function opened(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]');
  await page.selectOption('#language', 'en');
  return page;
}

test('a program and its switches go round a share link; the draft stays; bad links are refused', async () => {
  const session = await openPage(dist);
  try {
    const { page, context } = session;
    await page.selectOption('#language', 'en');
    await typeProgram(page, kShared);
    await page.keyboard.press('F9');
    await page.waitForSelector('#simulatorPane:not([hidden])');
    await page.click('#switches .switch >> nth=0');
    await page.click('#switches .switch >> nth=7');
    await page.click('#backToEditor');
    await page.click('#share');
    const shown = await message(page);
    assert.match(shown, /^A link to this program/);
    const link = shown.split('\n').at(-1);
    assert.match(link, /^http:\/\/127\.0\.0\.1:\d+\/#p=[A-Za-z0-9_-]+&s=81$/);
    await press(page, 'Close');
    // The student goes on with their own text, kept as a draft.
    await typeProgram(page, kMine);
    await page.waitForFunction((mine) => JSON.parse(localStorage.getItem('korvel-draft:') ?? '{}').text === mine, kMine);

    const other = await opened(context, link);
    assert.match(await message(other), /^This link holds a program of 4 lines\. Open it in the editor\?.*\n\n\* shared\nSTART\tLDA/s);
    await press(other, 'Open in the editor');
    assert.equal(await source(other), kShared);
    assert.equal(await text(other, '#title'), 'Korvel Editor - shared.kvl');
    assert.equal(await other.evaluate(() => location.hash), '');
    const pressed = await other.$$eval('#switches .switch', (list) => list.map((b) => b.getAttribute('aria-pressed')));
    assert.deepEqual(pressed, ['true', 'false', 'false', 'false', 'false', 'false', 'false', 'true']);
    // Assembled and run, the program reads the switches the link set.
    await other.keyboard.press('F9');
    await other.waitForSelector('#simulatorPane:not([hidden])');
    await other.keyboard.press('F7');
    await other.waitForFunction(() => document.querySelector('#registers input[aria-label="A"]').value === '81');
    assert.equal(JSON.parse(await other.evaluate(() => localStorage.getItem('korvel-draft:'))).text, kMine);
    await other.close();

    // Declined, the page opens as it was, with the draft offered.
    const declined = await opened(context, link);
    await message(declined);
    // The draft's question follows at once, in the same box.
    await declined.locator('#messageButtons button', { hasText: 'Cancel' }).click();
    await declined.waitForFunction(() => document.getElementById('messageText').textContent.startsWith('A draft of "untitled.kvl"'));
    await press(declined, 'Discard draft');
    await declined.close();

    const base = link.slice(0, link.indexOf('#'));
    const bomb = zlib.deflateRawSync(Buffer.alloc(17 * 1024 * 1024)).toString('base64url');
    for (const fragment of ['#p=not*base64', `#p=${Buffer.from('plain').toString('base64url')}`, `#p=${bomb}`, `${link.slice(link.indexOf('#'), -2)}zz`]) {
      const bad = await opened(context, base + fragment);
      assert.equal(await message(bad), 'The program in this link cannot be read. The page opens without it.', fragment.slice(0, 40));
      await press(bad, 'OK');
      assert.equal(await source(bad), '');
      await bad.close();
    }
    assert.deepEqual(session.problems, []);
  } finally {
    await session.close();
  }
});
