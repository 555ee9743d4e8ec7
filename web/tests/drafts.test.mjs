// Nothing lost: the editor's text is kept as a draft per file name, offered
// back after a reload and after the browser was closed, and gone once the
// text is saved; leaving a page with unsaved changes asks first.
//
// KORVEL_DIST: the built page (build-web/dist).

import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { openPage, text, typeProgram } from './browser.mjs';

const dist = process.env.KORVEL_DIST ?? path.resolve('../build-web/dist');
const kProgram = 'START\tLDA\tA,$2A\n\tINT\n\tEND';

const source = (page) => page.evaluate(() => window.korvelPage.editor.state.doc.toString());
const drafts = (page) =>
  page.evaluate(() => Object.keys(localStorage).filter((key) => key.startsWith('korvel-draft:')).sort());

async function offered(page) {
  await page.waitForSelector('#messageBox[open]');
  return text(page, '#messageText');
}

async function answer(page, label) {
  await page.locator('#messageButtons button', { hasText: label }).click();
  await page.waitForSelector('#messageBox:not([open])', { state: 'attached' });
}

test('a draft survives a reload and a closed browser, per file name, and goes when saved', async () => {
  let session = await openPage(dist, { keepProfile: true });
  const { userDataDir, port } = session;
  try {
    let { page } = session;
    await page.selectOption('#language', 'en');
    await typeProgram(page, kProgram);
    await page.waitForFunction(() => localStorage.getItem('korvel-draft:') !== null);

    // Leaving asks first; the reload goes on once accepted.
    const asked = [];
    page.on('dialog', (dialog) => {
      asked.push(dialog.type());
      dialog.accept();
    });
    await page.reload();
    assert.deepEqual(asked, ['beforeunload']);
    assert.match(await offered(page), /^A draft of "untitled\.kvl" from .+ was kept in this browser\. Open it\?$/);
    await answer(page, 'Open draft');
    assert.equal(await source(page), kProgram);
    assert.equal(await page.evaluate(() => window.korvelPage.page.modified), true);
    await session.close();

    // A browser closed and started again offers it too.
    session = await openPage(dist, { userDataDir, port, keepProfile: true });
    page = session.page;
    await page.selectOption('#language', 'en');
    await offered(page);
    await answer(page, 'Open draft');
    assert.equal(await source(page), kProgram);

    // A file's draft is its own: the file opened again offers its draft.
    const file = { name: 'counter.kvl', mimeType: 'text/plain', buffer: Buffer.from('\tNOP\r\n\tEND\r\n') };
    await page.setInputFiles('#fileInput', file);
    await page.waitForFunction(() => window.korvelPage.editor.state.doc.toString() === '\tNOP\n\tEND');
    await page.click('#editor .cm-content');
    await page.keyboard.press('Control+Home');
    await page.keyboard.insertText('* mine\n');
    await page.waitForFunction(() => localStorage.getItem('korvel-draft:counter.kvl') !== null);
    await page.setInputFiles('#fileInput', { ...file, name: 'other.kvl' });
    await page.waitForFunction(() => window.korvelPage.page.fileName === 'other.kvl');
    await page.setInputFiles('#fileInput', file);
    assert.match(await offered(page), /^A draft of "counter\.kvl" from /);
    await answer(page, 'Open draft');
    assert.equal(await source(page), '* mine\n\tNOP\n\tEND');
    assert.deepEqual(await drafts(page), ['korvel-draft:', 'korvel-draft:counter.kvl']);

    // Saved, the file needs no draft; the untitled one stays.
    await page.evaluate(() => {
      window.showSaveFilePicker = undefined;
    });
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#saveFile')]);
    assert.equal(fs.readFileSync(await download.path(), 'utf8'), '* mine\r\n\tNOP\r\n\tEND\r\n');
    assert.deepEqual(await drafts(page), ['korvel-draft:']);
    assert.deepEqual(session.problems, []);
  } finally {
    await session.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
});

test('a draft declined is removed; storage that refuses a draft is named in a note, the text kept', async () => {
  const session = await openPage(dist);
  try {
    const { page } = session;
    await page.selectOption('#language', 'en');
    await typeProgram(page, kProgram);
    await page.waitForFunction(() => localStorage.getItem('korvel-draft:') !== null);
    page.on('dialog', (dialog) => dialog.accept());
    await page.reload();
    await offered(page);
    await answer(page, 'Discard draft');
    assert.equal(await source(page), '');
    assert.deepEqual(await drafts(page), []);

    await page.evaluate(() => {
      Storage.prototype.setItem = () => {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    });
    await page.click('#editor .cm-content');
    await page.keyboard.insertText('\tNOP');
    await page.waitForFunction(() => document.getElementById('note').textContent !== '');
    assert.equal(await text(page, '#note'), 'The draft cannot be kept in this browser: The quota has been exceeded.');
    assert.equal(await source(page), '\tNOP');
  } finally {
    await session.close();
  }
});
