// The page for a screen reader and the keyboard alone: axe-core finds no
// serious or critical fault in the editor or the simulator, in either
// language or scheme, nor in the about box; the line of what a step changed goes to a polite live
// region in the page's language; grids, switches and LEDs say what they hold.
//
// KORVEL_DIST: the built page (build-web/dist).

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { openPage, text, typeProgram, untilFinished } from './browser.mjs';

const dist = process.env.KORVEL_DIST ?? path.resolve('../build-web/dist');
const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const kProgram = 'START\tLDA\tA,$12\n\tINC\tA\n\tLDA\tA,$00\n\tINT\n\tEND';

async function seriousFaults(page) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ content: axeSource });
  const { violations } = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
  return violations
    .filter(({ impact }) => impact === 'serious' || impact === 'critical')
    .map(({ id, nodes }) => `${id}: ${nodes.map((node) => node.target.join(' ')).join('; ')}`);
}

async function toSimulator(page, source = kProgram) {
  await typeProgram(page, source);
  await page.keyboard.press('F9');
  await page.waitForSelector('#simulatorPane:not([hidden])');
}

const said = (page) => page.waitForFunction(() => document.getElementById('changesLine').textContent !== '').then(() => text(page, '#changesLine'));

async function stepAndHear(page, key) {
  await page.evaluate(() => (document.getElementById('changesLine').textContent = ''));
  await untilFinished(page, () => page.keyboard.press(key));
  return said(page);
}

describe('axe-core finds no serious or critical fault', () => {
  for (const colorScheme of ['light', 'dark']) {
    test(`${colorScheme}: the editor and the simulator, in English and in Turkish`, async () => {
      const session = await openPage(dist, { colorScheme });
      try {
        const { page } = session;
        for (const language of ['en', 'tr']) {
          await page.selectOption('#language', language);
          if (await page.isVisible('#backToEditor')) await page.click('#backToEditor');
          assert.deepEqual(await seriousFaults(page), [], `${language} editor`);
          // The about box, in the same language, closed with Escape.
          await page.click('#about');
          const product = { en: 'Korvel Simulation Package', tr: 'Korvel Simülasyon Paketi' }[language];
          assert.equal(await text(page, '#aboutBox h2'), product);
          assert.match(await text(page, '#aboutVersion'), /\d+\.\d+\.\d+/);
          assert.deepEqual(await seriousFaults(page), [], `${language} about box`);
          await page.keyboard.press('Escape');
          await page.waitForSelector('#aboutBox:not([open])', { state: 'attached' });
          await toSimulator(page);
          // With a step's changed cells and its line showing.
          await stepAndHear(page, 'F7');
          assert.deepEqual(await seriousFaults(page), [], `${language} simulator`);
        }
      } finally {
        await session.close();
      }
    });
  }
});

test('a step and a step back are said in the page language; cells, switches and LEDs say what they hold', async () => {
  const session = await openPage(dist);
  try {
    const { page } = session;
    await page.selectOption('#language', 'en');
    await toSimulator(page);
    assert.equal(await stepAndHear(page, 'F7'), 'PS 0003, A 00 to 12');
    assert.equal(await stepAndHear(page, 'F7'), 'PS 0005, A 12 to 13');
    assert.equal(await stepAndHear(page, 'F7'), 'PS 0008, A 13 to 00, S set');
    assert.equal(await stepAndHear(page, 'Shift+F7'), 'PS 0005, A 00 to 13, S cleared');
    const region = page.locator('#changesLine');
    assert.equal(await region.getAttribute('aria-live'), 'polite');
    // In Turkish, in the desktop's Turkish words.
    await page.selectOption('#language', 'tr');
    assert.equal(await stepAndHear(page, 'F7'), 'PS 0008, A 13 yerine 00, S kuruldu');

    // A register cell is read with its column's name; a memory cell with its
    // address; both tables have their headings.
    const cell = (selector) => page.$eval(selector, (input) => [input.getAttribute('aria-label'), input.value]);
    assert.deepEqual(await cell('#registers input[aria-label="A"]'), ['A', '00']);
    assert.deepEqual(await cell('#memory tbody tr:first-child .content'), ['0000', await page.inputValue('#memory tbody tr:first-child .content')]);
    assert.ok((await page.$$('#registers thead th')).length > 5);
    assert.equal(await page.getAttribute('#memory', 'aria-label'), 'Bellek');

    // Switches are toggle buttons saying their state; Space works them.
    await page.selectOption('#language', 'en');
    const first = page.locator('#switches .switch').first();
    assert.equal(await first.getAttribute('aria-label'), 'bit 7 of port A, $8080');
    await first.focus();
    await page.keyboard.press('Space');
    assert.equal(await first.getAttribute('aria-pressed'), 'true');
  } finally {
    await session.close();
  }
});

test('the LEDs say lit or dark; a run that lights them says which', async () => {
  const session = await openPage(dist);
  try {
    const { page } = session;
    await page.selectOption('#language', 'en');
    await page.selectOption('#examples', 'leds.kvl');
    await page.waitForFunction(() => window.korvelPage.editor.state.doc.lines > 3);
    await page.keyboard.press('F9');
    await page.waitForSelector('#simulatorPane:not([hidden])');
    assert.match(await stepAndHear(page, 'F9'), /, LEDs lit: 7, 5, 2, 0$/);
    const names = await page.$$eval('#leds .led', (leds) => leds.map((led) => led.getAttribute('aria-label')));
    assert.equal(names[0], 'bit 7 of port B, $8083: lit');
    assert.equal(names[1], 'bit 6 of port B, $8083: dark');
    await page.selectOption('#language', 'tr');
    assert.equal(await page.getAttribute('#leds .led >> nth=0', 'aria-label'), 'B iskelesinin 7. biti, $8083: yanıyor');
  } finally {
    await session.close();
  }
});
