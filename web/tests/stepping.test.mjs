// Following a program closely in the page: step back, step over, step out,
// the values a stop changed (coloured, the old value in the tool tip) and
// the run speeds (an animated run moving the current line, a live view).
//
// KORVEL_DIST: the built page (build-web/dist).

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { openPage, register, text, typeProgram, untilFinished } from './browser.mjs';

const dist = process.env.KORVEL_DIST ?? path.resolve('../build-web/dist');

// COUNT calls itself until A is zero; SINGLE is a leaf.
const kCalls = [
  'START\tLDA\tA,3',
  '\tJSR\tCOUNT',
  'AFTER\tBSR\tSINGLE',
  'BACK\tINT',
  'COUNT\tDEC\tA',
  '\tBEQ\tDONE',
  '\tJSR\tCOUNT',
  'DONE\tRTS',
  'SINGLE\tINC\tB',
  '\tRTS',
  '\tEND',
].join('\n');
const kLoop = 'START\tINC\tA\n\tBRA\tSTART\n\tEND';

const currentLine = (page) => text(page, '#listing .cm-current-line');
// The grid cell of a register, with its changed mark and tool tip.
const registerCell = (page, name) =>
  page.$eval(`#registers input[aria-label="${name}"]`, (input) => {
    const cell = input.closest('td');
    return { value: input.value, changed: cell.classList.contains('changed'), title: cell.title };
  });

async function assemble(page, source) {
  await typeProgram(page, source);
  await page.click('#assemble');
  await page.waitForSelector('#simulatorPane:not([hidden])');
}

describe('stepping', () => {
  let session;
  before(async () => {
    session = await openPage(dist);
    await session.page.selectOption('#language', 'en');
  });
  after(async () => {
    assert.deepEqual(session.problems, []);
    await session.close();
  });

  test('step over, step back and step out by their keys and buttons, with the changed values marked', async () => {
    const { page } = session;
    await assemble(page, kCalls);
    assert.equal(await page.locator('#stepBack').isDisabled(), true);  // nothing to undo yet

    await untilFinished(page, () => page.keyboard.press('F7'));
    assert.match(await currentLine(page), /JSR +COUNT/);
    assert.deepEqual(await registerCell(page, 'A'), { value: '03', changed: true, title: 'was $00' });
    assert.equal((await registerCell(page, 'B')).changed, false);
    const stackPointer = await register(page, 'YG');

    // Step over runs the whole recursive call: back on the next line, A
    // counted down, the stack as it was.
    await untilFinished(page, () => page.keyboard.press('F8'));
    assert.match(await currentLine(page), /AFTER +BSR/);
    assert.deepEqual(await registerCell(page, 'A'), { value: '00', changed: true, title: 'was $03' });
    assert.equal(await register(page, 'YG'), stackPointer);

    // Step back undoes one instruction, the last RTS of the call.
    await untilFinished(page, () => page.keyboard.press('Shift+F7'));
    assert.match(await currentLine(page), /DONE +RTS/);
    assert.equal(await register(page, 'A'), '00');
    await untilFinished(page, () => page.click('#stepBack'));
    assert.match(await currentLine(page), /DONE +RTS/);  // the RTS one level down

    // Into SINGLE, then step out returns to its caller's next line.
    await untilFinished(page, () => page.keyboard.press('Control+r'));
    await untilFinished(page, () => page.click('#step'));
    await untilFinished(page, () => page.click('#step'));
    assert.match(await currentLine(page), /COUNT +DEC/);
    await untilFinished(page, () => page.keyboard.press('Shift+F8'));
    assert.match(await currentLine(page), /AFTER +BSR/);
    await untilFinished(page, () => page.click('#stepOver'));
    assert.match(await currentLine(page), /BACK +INT/);
    assert.deepEqual(await registerCell(page, 'B'), { value: '01', changed: true, title: 'was $00' });
    await page.click('#backToEditor');
  });

  test('a value typed by hand is not marked, and step back stops there with a note', async () => {
    const { page } = session;
    await assemble(page, kLoop);
    await untilFinished(page, () => page.keyboard.press('F7'));
    assert.equal((await registerCell(page, 'A')).changed, true);
    await untilFinished(page, async () => {
      await page.fill('#registers input[aria-label="A"]', '7e');
      await page.press('#registers input[aria-label="A"]', 'Enter');
    });
    assert.deepEqual(await registerCell(page, 'A'), { value: '7E', changed: false, title: '' });
    assert.equal(await text(page, '#note'), 'Changed by hand: Step back cannot go back past this point.');
    assert.equal(await page.locator('#stepBack').isDisabled(), true);
    await page.click('#backToEditor');
  });

  test('an animated run moves the current line instruction by instruction; a live view shows the registers', async () => {
    const { page } = session;
    await assemble(page, kLoop);
    await page.selectOption('#runSpeed', '20');
    await page.keyboard.press('F9');
    await page.waitForSelector('#stop:not([disabled])');
    // The mark reaches both lines of the loop while it runs, A counting.
    const seen = new Set();
    const values = new Set();
    const deadline = Date.now() + 10000;
    while ((seen.size < 2 || values.size < 3) && Date.now() < deadline) {
      seen.add((await currentLine(page)).includes('BRA') ? 'BRA' : 'INC');
      values.add(await register(page, 'A'));
      await page.waitForTimeout(20);
    }
    assert.equal(seen.size, 2);
    assert.ok(values.size >= 3, `A showed ${[...values]}`);
    assert.equal(await page.locator('#stop').isDisabled(), false);
    await untilFinished(page, () => page.keyboard.press('Control+F2'));
    assert.equal(await page.locator('#listing .cm-current-line').count(), 1);

    // Full speed with its live view: the registers move while the run goes
    // on, and the current line is shown only when it ends.
    await page.selectOption('#runSpeed', 'live');
    await page.keyboard.press('F9');
    await page.waitForSelector('#stop:not([disabled])');
    const first = await register(page, 'A');
    await page.waitForFunction((a) => document.querySelector('#registers input[aria-label="A"]').value !== a, first);
    assert.equal(await page.locator('#listing .cm-current-line').count(), 0);
    await untilFinished(page, () => page.click('#stop'));
    await page.selectOption('#runSpeed', 'full');
    await page.click('#backToEditor');
  });

  test('the speed box speaks Turkish', async () => {
    const { page } = session;
    await page.selectOption('#language', 'tr');
    const options = await page.$$eval('#runSpeed option', (list) => list.map((o) => o.textContent));
    assert.equal(options.length, 12);
    assert.equal(options[2], 'Saniyede 1000');
    assert.equal(await page.getAttribute('#stepBack', 'title'), 'Geri adım: son komutu geri al (Shift+F7)');
    await page.selectOption('#language', 'en');
    assert.equal(await page.locator('#runSpeed option').nth(11).textContent(), '1 per second');
  });
});
