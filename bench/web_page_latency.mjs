// How quickly the page answers during a run, in headless Chromium: the time
// from a click on Stop until the run has ended, from a click on a switch
// until the LED follows (a switches-to-LEDs loop), and how many live views
// of the machine arrive per second while it runs. Goals: Stop and the
// switches within 50 ms, at least 10 views a second.
//
//   node bench/web_page_latency.mjs build-web/dist [ROUNDS]
// (run from anywhere; needs web/node_modules, i.e. scripts/web.sh first)

import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const { openPage } = await import(path.join(here, '..', 'web', 'tests', 'browser.mjs'));
const [dist = path.join(here, '..', 'build-web', 'dist'), roundsText = '10'] = process.argv.slice(2);
const rounds = Number(roundsText);

const program = ['START\tLDA\tA,$FF', '\tSTA\tA,$8084', 'LOOP\tLDA\tA,<$8080>', '\tSTA\tA,$8083', '\tBRA\tLOOP', '\tEND'].join('\n');

const session = await openPage(path.resolve(dist));
const { page } = session;
try {
  await page.evaluate((text) => {
    const { editor } = window.korvelPage;
    editor.dispatch({ changes: { from: 0, to: editor.state.doc.length, insert: text } });
  }, program);
  await page.click('#assemble');
  await page.waitForSelector('#simulatorPane:not([hidden])');

  const stops = [];
  const switches = [];
  const views = [];
  for (let round = 0; round < rounds; round += 1) {
    await page.click('#run');
    await page.waitForSelector('#stop:not([disabled])');
    // Views per second over half a second of running.
    views.push(
      await page.evaluate(
        () =>
          new Promise((resolve) => {
            const shown = window.korvelPage.page;
            let count = 0;
            let last = shown.state;
            const started = performance.now();
            const poll = () => {
              if (shown.state !== last) {
                count += 1;
                last = shown.state;
              }
              if (performance.now() - started < 500) requestAnimationFrame(poll);
              else resolve(count / 0.5);
            };
            poll();
          }),
      ),
    );
    // A switch: from the click to the LED on the page.
    switches.push(
      await page.evaluate(
        (bit) =>
          new Promise((resolve) => {
            const led = document.querySelectorAll('#leds .led')[bit];
            const was = led.classList.contains('on');
            const started = performance.now();
            const poll = () => (led.classList.contains('on') !== was ? resolve(performance.now() - started) : setTimeout(poll, 1));
            document.querySelectorAll('#switches .switch')[bit].click();
            poll();
          }),
        round % 8,
      ),
    );
    // Stop: from the click to the end of the run on the page.
    stops.push(
      await page.evaluate(
        () =>
          new Promise((resolve) => {
            const shown = window.korvelPage.page;
            const before = shown.finishedRuns;
            const started = performance.now();
            const poll = () => (shown.finishedRuns > before ? resolve(performance.now() - started) : setTimeout(poll, 1));
            document.getElementById('stop').click();
            poll();
          }),
      ),
    );
  }
  const sorted = (values) => [...values].sort((x, y) => x - y);
  const median = (values) => sorted(values)[Math.floor(values.length / 2)].toFixed(1);
  console.log(`Stop until the run ended (ms):       median ${median(stops)}, worst ${sorted(stops).at(-1).toFixed(1)} (goal: within 50)`);
  console.log(`switch until its LED followed (ms):  median ${median(switches)}, worst ${sorted(switches).at(-1).toFixed(1)} (goal: within 50)`);
  console.log(`live views per second during a run: median ${median(views)}, lowest ${sorted(views)[0].toFixed(1)} (goal: at least 10)`);
} finally {
  await session.close();
}
