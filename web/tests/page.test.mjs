// The page in a real browser (Debian's Chromium, headless), served from
// 127.0.0.1: a student's session from typing to switches and LEDs, both
// languages, files in and out, and the inputs that must not freeze the tab.
//
// KORVEL_DIST: the built page (build-web/dist); KORVEL_ARTIFACTS: where the
// screenshots go.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { litLeds, openPage, register, text, typeProgram, untilFinished } from './browser.mjs';

const dist = process.env.KORVEL_DIST ?? path.resolve('../build-web/dist');
const artifacts = process.env.KORVEL_ARTIFACTS ?? path.resolve('../build-web/artifacts');
fs.mkdirSync(artifacts, { recursive: true });

const kSwitchesToLeds = [
  '* switches to LEDs',
  'START\tLDA\tA,$FF',
  '\tSTA\tA,$8084\tport B lines are outputs',
  'LOOP\tLDA\tA,<$8080>\tthe switches',
  '\tSTA\tA,$8083\tto the LEDs',
  '\tBRA\tLOOP',
  '\tEND',
].join('\n');
// The same with a bad line before BRA.
const kProgram = kSwitchesToLeds.replace('\tBRA', '\tBADOP\tA\n\tBRA');

// New, answering "No" when the page asks to save the text.
async function newFile(page) {
  await page.click('#newFile');
  if (await page.locator('#messageBox[open]').count()) await closeMessage(page, 1);
}

// WCAG's contrast ratio of two computed colours, "rgb(r, g, b)".
function contrast(first, second) {
  const luminance = (colour) => {
    const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map((c) => {
      const v = Number(c) / 255;
      return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(first), luminance(second)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

async function messageText(page) {
  await page.waitForSelector('#messageBox[open]');
  return text(page, '#messageText');
}

async function closeMessage(page, button = 0) {
  await page.locator('#messageButtons button').nth(button).click();
  await page.waitForSelector('#messageBox:not([open])', { state: 'attached' });
}

describe('a student session', () => {
  let session;
  before(async () => {
    session = await openPage(dist, { colorScheme: 'light' });
    await session.page.selectOption('#language', 'en');
  });
  after(async () => {
    assert.deepEqual(session.problems, []);
    await session.close();
  });

  test('an error in the list, fixed, then steps, a run, switches and LEDs, Stop, Turkish', async () => {
    const { page } = session;
    assert.equal(await text(page, '#title'), 'Korvel Editor');
    await typeProgram(page, kProgram);
    await page.keyboard.press('F9');

    const error = page.locator('#errors li');
    await error.first().waitFor();
    assert.equal(await error.count(), 1);
    assert.equal(await error.first().innerText(), 'Undefined command: BADOP');
    assert.equal(await error.first().getAttribute('data-line'), '6');
    await error.first().click();
    const marked = page.locator('#editor .cm-error-line');
    assert.equal(await marked.innerText(), '\tBADOP\tA');

    // The caret is at the start of the marked line: remove it.
    await page.keyboard.press('Shift+ArrowDown');
    await page.keyboard.press('Delete');
    assert.equal(await marked.count(), 0);
    await page.click('#assemble');
    await page.waitForSelector('#simulatorPane:not([hidden])');
    assert.equal(await text(page, '#title'), 'Korvel Simulation');
    assert.match(await text(page, '#listing .cm-current-line'), /^0000 {2}00 00 FF +START +LDA +A,\$FF/);
    assert.equal(await register(page, 'PS'), '0000');
    assert.equal(await register(page, 'YG'), '7FFF');

    await page.keyboard.press('F7');
    await page.waitForFunction(() => document.querySelector('#registers input[aria-label="PS"]').value === '0003');
    assert.equal(await register(page, 'A'), 'FF');
    assert.match(await text(page, '#listing .cm-current-line'), /^0003 {2}01 20 80 84 +STA/);

    // Run, then the switches drive the LEDs while the program loops.
    await page.keyboard.press('F9');
    await page.waitForSelector('#stop:not([disabled])');
    assert.equal(await page.locator('#step').isDisabled(), true);
    assert.equal(await page.locator('#listing .cm-current-line').count(), 0);
    await page.click('#switches .switch >> nth=0');
    await page.click('#switches .switch >> nth=5');
    await page.waitForFunction(() => document.querySelectorAll('#leds .led.on').length === 2);
    assert.deepEqual(await litLeds(page), [0, 5]);
    await page.click('#switches .switch >> nth=0');
    await page.waitForFunction(() => document.querySelectorAll('#leds .led.on').length === 1);
    assert.deepEqual(await litLeds(page), [5]);

    await page.keyboard.press('Control+F2');
    await page.waitForSelector('#stop[disabled]');
    assert.equal(await page.locator('#run').isDisabled(), false);
    assert.match(await text(page, '#listing .cm-current-line'), /LOOP|STA|BRA/);

    // A breakpoint on the BRA line, and F9 stops there.
    const braLine = page.locator('#listing .cm-line', { hasText: 'BRA' });
    await braLine.click();
    await page.keyboard.press('F5');
    await untilFinished(page, () => page.keyboard.press('F9'));
    assert.match(await text(page, '#listing .cm-current-line'), /BRA +LOOP/);
    // First state: PS back at START, A keeps what the program left.
    await page.keyboard.press('Control+r');
    await page.waitForFunction(() => document.querySelector('#registers input[aria-label="PS"]').value === '0000');
    assert.equal(await register(page, 'A'), '04');

    await page.selectOption('#language', 'tr');
    assert.equal(await text(page, '#title'), 'Korvel Simülasyon');
    assert.equal(await text(page, '#stop'), 'Durdur');
    assert.equal(await text(page, '#step'), 'Bir Komut Yürüt');
    assert.equal(await text(page, '#runToCursor'), 'İmlece Kadar Çalıştır');
    assert.equal(await text(page, '#goToYG'), "YG'ye Git");
    assert.equal(await text(page, '#memory th >> nth=0'), 'Adres');
    // Every tool-bar caption of the simulator is in Turkish, also those
    // whose desktop menu text has its access key somewhere else.
    assert.equal(await text(page, '#restart'), 'Programı yeniden başlat');
    assert.equal(await text(page, '#stepBack'), 'Geri adım');
    assert.equal(await text(page, '#stepOver'), 'Üzerinden adım');
    assert.equal(await text(page, '#stepOut'), 'Dışarı adım');
    await page.screenshot({ path: path.join(artifacts, 'page-tr-light.png') });
    await page.click('#backToEditor');
    assert.equal(await text(page, '#title'), 'Korvel Editör');
    assert.equal(await text(page, '#toggleErrors'), 'Derleme Hataları');
    assert.equal(await text(page, '#saveFileAs'), 'Farklı Kaydet...');
    await page.selectOption('#language', 'en');
  });

  test('registers, flags and memory are edited in their grids', async () => {
    const { page } = session;
    await typeProgram(page, 'START\tNOP\n\tINT\n\tEND');
    await page.click('#assemble');
    await page.waitForSelector('#simulatorPane:not([hidden])');
    const edit = async (selector, value) => {
      await page.fill(selector, value);
      await page.press(selector, 'Enter');
    };
    await edit('#registers input[aria-label="A"]', '3c');
    await page.waitForFunction(() => window.korvelPage.page.state.registers[0] === 0x3c);
    assert.equal(await register(page, 'A'), '3C');
    // A flag cell takes 0 or 1 and sets its bit of DK.
    await edit('#flags input[aria-label="E"]', '1');
    await page.waitForFunction(() => (window.korvelPage.page.state.registers[7] & 1) === 1);
    assert.equal(await register(page, 'DK'), 'C1');
    // Typing an address into row 3 of the memory view brings it there.
    await edit('#memory tbody tr:nth-child(3) input.address', '200');
    await page.waitForFunction(() => window.korvelPage.page.state.memoryStart === 0x1fe);
    await edit('#memory tbody tr:nth-child(3) input.content', '41');
    await page.waitForFunction(() => window.korvelPage.page.state.memory[2] === 0x41);
    assert.equal(await page.inputValue('#memory tbody tr:nth-child(3) input.ascii'), 'A');
    // The ASCII column speaks Windows-1254: a typed Turkish letter is stored
    // as its byte, and a control code shows as a centred dot.
    await edit('#memory tbody tr:nth-child(3) input.ascii', 'ş');
    await page.waitForFunction(() => window.korvelPage.page.state.memory[2] === 0xfe);
    assert.equal(await page.inputValue('#memory tbody tr:nth-child(3) input.ascii'), 'ş');
    await edit('#memory tbody tr:nth-child(3) input.content', '0A');
    await page.waitForFunction(() => window.korvelPage.page.state.memory[2] === 0x0a);
    assert.equal(await page.inputValue('#memory tbody tr:nth-child(3) input.ascii'), '\u00b7');
    assert.equal(await page.getAttribute('#switches button >> nth=0', 'title'), 'bit 7 of port A, $8080');
    // Page Down scrolls by the sixteen rows; Up on the first row by one.
    await page.press('#memory tbody tr:nth-child(3) input.content', 'PageDown');
    await page.waitForFunction(() => window.korvelPage.page.state.memoryStart === 0x20e);
    await page.press('#memory tbody tr:nth-child(1) input.content', 'ArrowUp');
    await page.waitForFunction(() => window.korvelPage.page.state.memoryStart === 0x20d);
    assert.equal(await page.inputValue('#memory tbody tr:nth-child(1) input.address'), '020D');
    // ROM keeps its bytes.
    await edit('#memory tbody tr:nth-child(1) input.address', 'A000');
    await page.waitForFunction(() => window.korvelPage.page.state.memoryStart === 0xa000);
    await edit('#memory tbody tr:nth-child(1) input.content', '12');
    await page.waitForFunction(() => window.korvelPage.page.state.memory[0] === 0xff);
    // A new YG moves the stack view so that YG is its bottom row.
    await edit('#registers input[aria-label="YG"]', '7000');
    await page.click('#goToYG');
    await page.waitForFunction(() => window.korvelPage.page.state.stackBottom === 0x7000);
    assert.equal(await page.inputValue('#stack tbody tr.stack-pointer input.address'), '7000');
    await page.click('#backToEditor');
  });

  test('an endless loop runs in the worker and stops; the page keeps answering', async () => {
    const { page } = session;
    await typeProgram(page, 'START\tINC\tA\n\tBRA\tSTART\n\tEND');
    await page.click('#assemble');
    await page.waitForSelector('#simulatorPane:not([hidden])');
    await page.click('#run');
    await page.waitForSelector('#stop:not([disabled])');
    // Live views arrive while it runs.
    const first = await page.evaluate(() => window.korvelPage.page.state.steps);
    await page.waitForFunction((steps) => window.korvelPage.page.state.steps > steps, first);
    await page.click('#stop');
    await page.waitForSelector('#stop[disabled]');
    await page.click('#backToEditor');
  });

  test('a binary file and a file too large are refused with a message; nothing changes', async () => {
    const { page } = session;
    const before = await page.evaluate(() => window.korvelPage.editor.state.doc.toString());
    await page.setInputFiles('#fileInput', {
      name: 'picture.kvl',
      mimeType: 'application/octet-stream',
      buffer: Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 0x0d]),
    });
    assert.equal(await messageText(page), 'Cannot open file "picture.kvl". It is not a text file.');
    await closeMessage(page);
    await page.setInputFiles('#fileInput', {
      name: 'huge.kvl',
      mimeType: 'text/plain',
      buffer: Buffer.alloc(16 * 1024 * 1024 + 1, 0x41),
    });
    assert.equal(await messageText(page), 'Cannot open file "huge.kvl". It is larger than 16 MB.');
    await closeMessage(page);
    assert.equal(await page.evaluate(() => window.korvelPage.editor.state.doc.toString()), before);
  });

  test('a 100,000-line source assembles in the worker while the page answers', async () => {
    const { page } = session;
    // 99,997 constants (code that long would not fit the 32 KB of RAM) and a
    // short program that uses one of them.
    const lines = [];
    for (let i = 0; i < 99997; i += 1) lines.push(`C${i}\tEQU\t${i % 256}\tconstant ${i}`);
    lines.push('START\tLDA\tA,C12345', '\tINT', '\tEND');
    await page.setInputFiles('#fileInput', { name: 'long.kvl', mimeType: 'text/plain', buffer: Buffer.from(lines.join('\r\n')) });
    await page.waitForFunction(() => window.korvelPage.editor.state.doc.lines === 100000);
    await page.click('#assemble');
    // The main thread is free while the worker assembles.
    assert.equal(await page.evaluate(() => 1 + 1), 2);
    await page.waitForSelector('#simulatorPane:not([hidden])', { timeout: 60000 });
    assert.equal(await page.evaluate(() => window.korvelPage.listing.state.doc.lines), 100000);
    await untilFinished(page, () => page.click('#run'));
    assert.equal(await register(session.page, 'A'), '39');  // 12345 mod 256
    await page.click('#backToEditor');
  });

  test('Save writes Windows-1254 for a Windows-1254 file and UTF-8 for a UTF-8 one, CR LF after each line', async () => {
    const { page } = session;
    // The download path (browsers without the file system access API).
    await page.evaluate(() => {
      delete window.showSaveFilePicker;
      window.showSaveFilePicker = undefined;
    });
    const saved = async () => {
      const [download] = await Promise.all([page.waitForEvent('download'), page.click('#saveFile')]);
      return fs.readFileSync(await download.path());
    };
    await page.setInputFiles('#fileInput', { name: 'tr.kvl', mimeType: 'text/plain', buffer: Buffer.from([0x2a, 0x20, 0xde, 0xfe, 0x0d, 0x0a]) });
    await page.waitForFunction(() => window.korvelPage.editor.state.doc.toString() === '* Şş');
    assert.equal(await text(page, '#title'), 'Korvel Editor - tr.kvl');
    assert.deepEqual([...(await saved())], [0x2a, 0x20, 0xde, 0xfe, 0x0d, 0x0a]);

    await page.setInputFiles('#fileInput', { name: 'u.kvl', mimeType: 'text/plain', buffer: Buffer.from('* ğ ✓\n\tINT', 'utf8') });
    await page.waitForFunction(() => window.korvelPage.editor.state.doc.lines === 2);
    assert.equal((await saved()).toString('utf8'), '* ğ ✓\r\n\tINT\r\n');

    // A character Windows-1254 lacks: the desktop's warning, and Cancel writes nothing.
    await page.click('#newFile');
    await page.click('#editor .cm-content');
    await page.keyboard.insertText('* ✓');
    await page.click('#saveFile');
    assert.match(await messageText(page), /Windows-1254/);
    let downloaded = false;
    page.once('download', () => {
      downloaded = true;
    });
    await closeMessage(page, 1);
    assert.equal(downloaded, false);
  });

  test('a program typed key by key keeps its labels in the first column, assembles and runs', async () => {
    const { page } = session;
    await newFile(page);
    await page.click('#editor .cm-content');
    // Enter and Tab as keys: a new line starts at column 0, Tab types a tab.
    await page.keyboard.type(kSwitchesToLeds);
    assert.equal(await page.evaluate(() => window.korvelPage.editor.state.doc.toString()), kSwitchesToLeds);
    await page.keyboard.press('F9');
    await page.waitForSelector('#simulatorPane:not([hidden])');
    await page.keyboard.press('F9');
    await page.waitForSelector('#stop:not([disabled])');
    // Switches 7 and 0 on, the others off (earlier tests may have left some on).
    for (const [i, on] of [0, 1, 2, 3, 4, 5, 6, 7].map((i) => [i, i === 0 || i === 7])) {
      const button = page.locator('#switches .switch').nth(i);
      if ((await button.getAttribute('aria-pressed')) !== String(on)) await button.click();
    }
    await page.waitForFunction(() => document.querySelectorAll('#leds .led.on').length === 2);
    assert.deepEqual(await litLeds(page), [0, 7]);
    await page.keyboard.press('Control+F2');
    await page.waitForSelector('#stop[disabled]');
    await page.click('#backToEditor');
  });

  test('every short-cut a tool tip names presses its button in its pane; none is a key the browser keeps', async () => {
    const { page } = session;
    const kBrowserKeys = ['Ctrl+N', 'Ctrl+T', 'Ctrl+W', 'Ctrl+Shift+N', 'Ctrl+Shift+T', 'Ctrl+Shift+W'];
    // [button id, key, disabled] for each button whose tool tip ends in "(KEY)".
    const advertised = (pane) =>
      page.$$eval(`#${pane} button[title]`, (buttons) =>
        buttons.map((b) => [b.id, /\(([^()]+)\)$/.exec(b.title)?.[1], b.disabled]).filter(([, key]) => key),
      );
    // Clicks on the tool bars are noted and go no further, so no command runs.
    const intercept = (on) =>
      page.evaluate((on) => {
        window.clicked = [];
        window.removeEventListener('click', window.noteClick, true);
        window.noteClick = (event) => {
          if (!event.target.closest('.toolbar')) return;
          window.clicked.push(event.target.id);
          event.stopPropagation();
        };
        if (on) window.addEventListener('click', window.noteClick, true);
      }, on);
    const pressEach = async (keys) => {
      for (const [id, key] of keys) {
        assert.ok(!kBrowserKeys.includes(key), `${id} promises ${key}`);
        await page.evaluate(() => (window.clicked = []));
        await page.keyboard.press(key.replace('Ctrl+', 'Control+'));
        assert.deepEqual(await page.evaluate(() => window.clicked), [id], `${key} in ${id}'s pane`);
      }
    };

    const editorKeys = await advertised('editorPane');
    assert.deepEqual(editorKeys.map(([id]) => id), ['openFile', 'saveFile', 'assemble', 'toggleErrors']);
    await intercept(true);
    await pressEach(editorKeys);
    await intercept(false);

    await typeProgram(page, 'START\tINC\tA\n\tBRA\tSTART\n\tEND');
    await page.click('#assemble');
    await page.waitForSelector('#simulatorPane:not([hidden])');
    const simulatorKeys = await advertised('simulatorPane');
    assert.equal(simulatorKeys.length, 10);
    await intercept(true);
    await pressEach(simulatorKeys.filter(([, , disabled]) => !disabled));
    await intercept(false);
    // Stop's key, during a run.
    await page.click('#run');
    await page.waitForSelector('#stop:not([disabled])');
    const [[, stopKey]] = simulatorKeys.filter(([id]) => id === 'stop');
    await page.keyboard.press(stopKey.replace('Ctrl+', 'Control+'));
    await page.waitForSelector('#stop[disabled]');
    await page.click('#backToEditor');
  });

  test('the editor caption is "Korvel Editor" after New and Save As, "Korvel Editör" in Turkish', async () => {
    const { page } = session;
    await page.evaluate(() => {
      window.showSaveFilePicker = undefined;
    });
    await newFile(page);
    assert.equal(await text(page, '#title'), 'Korvel Editor');
    await page.click('#editor .cm-content');
    await page.keyboard.insertText('\tINT');
    await Promise.all([page.waitForEvent('download'), page.click('#saveFileAs')]);
    assert.equal(await text(page, '#title'), 'Korvel Editor - untitled.kvl');
    await page.selectOption('#language', 'tr');
    assert.equal(await text(page, '#title'), 'Korvel Editör - untitled.kvl');
    await newFile(page);
    assert.equal(await text(page, '#title'), 'Korvel Editör');
    await page.selectOption('#language', 'en');
    assert.equal(await text(page, '#title'), 'Korvel Editor');
  });
});

describe('the switch and LED rows', () => {
  for (const scheme of ['light', 'dark']) {
    test(`${scheme}, 390 px wide: bit numbers under each, both rows on screen, unlit parts at least 3:1`, async () => {
      const session = await openPage(dist, { colorScheme: scheme, viewport: { width: 390, height: 844 } });
      try {
        const { page } = session;
        await page.selectOption('#language', 'en');
        await page.selectOption('#examples', 'leds.kvl');
        await page.waitForFunction(() => window.korvelPage.editor.state.doc.lines > 3);
        await page.keyboard.press('F9');
        await page.waitForSelector('#simulatorPane:not([hidden])');
        await untilFinished(page, () => page.keyboard.press('F9'));
        assert.deepEqual(await litLeds(page), [0, 2, 5, 7]);
        await page.click('#switches .switch >> nth=1');

        // Each control with its bit number under it, 7 on the left, all
        // inside the 390 pixels.
        for (const row of ['switches', 'leds']) {
          const cells = await page.$$eval(`#${row} .pia-bit`, (cells) =>
            cells.map((cell) => {
              const control = cell.firstElementChild.getBoundingClientRect();
              const number = cell.querySelector('.bit-number');
              const under = number.getBoundingClientRect();
              return { left: control.left, right: control.right, bottom: control.bottom, text: number.textContent, under };
            }),
          );
          assert.deepEqual(cells.map((c) => c.text), ['7', '6', '5', '4', '3', '2', '1', '0'], row);
          for (const c of cells) {
            assert.ok(c.left >= 0 && c.right <= 390, `${row} bit ${c.text} at ${c.left}..${c.right}`);
            const centre = (c.under.left + c.under.right) / 2;
            assert.ok(centre > c.left && centre < c.right && c.under.top >= c.bottom, `${row} bit ${c.text}'s number`);
          }
        }

        // Each part of an unlit LED or an off switch against what it is
        // drawn on, from the computed colours.
        const pairs = await page.evaluate(() => {
          const opaque = (colour) => !/^rgba\(.*,\s*0\)$/.test(colour) && colour !== 'transparent';
          const backdrop = (element) => {
            for (let e = element.parentElement; e; e = e.parentElement) {
              const colour = getComputedStyle(e).backgroundColor;
              if (opaque(colour)) return colour;
            }
            return 'rgb(255, 255, 255)';
          };
          const pairs = [];
          for (const led of document.querySelectorAll('#leds .led:not(.on)')) {
            pairs.push([`LED ${led.dataset.bit}`, getComputedStyle(led).backgroundColor, backdrop(led)]);
          }
          const block = document.getElementById('switches');
          pairs.push(['switch block', getComputedStyle(block).backgroundColor, backdrop(block)]);
          for (const button of document.querySelectorAll('#switches .switch[aria-pressed="false"]')) {
            const slot = getComputedStyle(button).backgroundColor;
            pairs.push([`switch ${button.dataset.bit}`, slot, backdrop(button)]);
            pairs.push([`switch ${button.dataset.bit}'s knob`, getComputedStyle(button, '::before').backgroundColor, slot]);
          }
          return pairs;
        });
        assert.equal(pairs.length, 4 + 1 + 7 * 2);
        for (const [what, colour, behind] of pairs) {
          const ratio = contrast(colour, behind);
          assert.ok(ratio >= 3, `${what}: ${colour} on ${behind} is ${ratio.toFixed(2)}:1`);
        }
        await page.locator('.pia').screenshot({ path: path.join(artifacts, `page-pia-390-${scheme}.png`) });
        assert.deepEqual(session.problems, []);
      } finally {
        await session.close();
      }
    });
  }
});

describe('examples, both schemes, file://', () => {
  for (const scheme of ['dark', 'light']) {
    test(`${scheme}: the Turkish example runs and lights its LEDs`, async () => {
      const session = await openPage(dist, { colorScheme: scheme });
      try {
        const { page } = session;
        await page.selectOption('#language', scheme === 'dark' ? 'tr' : 'en');
        await page.selectOption('#examples', 'turkce.kvl');
        await page.waitForFunction(() => window.korvelPage.editor.state.doc.toString().includes('BAŞLA'));
        await page.screenshot({ path: path.join(artifacts, `page-editor-${scheme}.png`) });
        await page.keyboard.press('F9');
        await page.waitForSelector('#simulatorPane:not([hidden])');
        await untilFinished(page, () => page.keyboard.press('F9'));
        assert.deepEqual(await litLeds(page), [2, 3, 5, 6, 7]);  // 55 = $37
        await page.screenshot({ path: path.join(artifacts, `page-simulator-${scheme}.png`) });
        assert.deepEqual(session.problems, []);
      } finally {
        await session.close();
      }
    });
  }

  test('the page works from file:// too', async () => {
    const session = await openPage(dist);
    try {
      const { page } = session;
      await page.goto(pathToFileURL(path.join(dist, 'index.html')).href);
      await page.waitForSelector('body[data-ready="true"]');
      await page.selectOption('#examples', 'leds.kvl');
      await page.waitForFunction(() => window.korvelPage.editor.state.doc.lines > 3);
      await page.keyboard.press('F9');
      await page.waitForSelector('#simulatorPane:not([hidden])');
      await untilFinished(page, () => page.keyboard.press('F9'));
      assert.deepEqual(await litLeds(page), [0, 2, 5, 7]);
    } finally {
      await session.close();
    }
  });
});
