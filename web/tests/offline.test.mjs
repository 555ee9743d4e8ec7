// Offline and installable: after one visit the service worker has the
// page's files, so with the server gone a reload still opens a page that
// assembles and runs; Chromium finds nothing in the way of installing it;
// a new build replaces the kept one on the next visit.
//
// KORVEL_DIST: the built page (build-web/dist).

import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { openPage, register, typeProgram, untilFinished } from './browser.mjs';

const dist = process.env.KORVEL_DIST ?? path.resolve('../build-web/dist');

const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null);
const cacheNames = (page) => page.evaluate(() => caches.keys());

async function untilCaches(page, names) {
  for (let tries = 0; tries < 200; tries += 1) {
    if ((await cacheNames(page)).join() === names.join()) return;
    await page.waitForTimeout(100);
  }
  assert.deepEqual(await cacheNames(page), names);
}

async function stopServer(server) {
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
}

test('with the server stopped, a reload opens the kept page, which assembles and runs; it is installable', async () => {
  const session = await openPage(dist);
  try {
    const { page, context, server } = session;
    await controlled(page);
    const client = await context.newCDPSession(page);
    const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);

    await stopServer(server);
    // The page really is gone from the network.
    await assert.rejects(page.evaluate((url) => fetch(url, { cache: 'no-store' }), `http://127.0.0.1:${session.port}/nothing-here`));
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    await typeProgram(page, 'START\tLDA\tA,$12\n\tINC\tA\n\tINT\n\tEND');
    await page.keyboard.press('F9');
    await page.waitForSelector('#simulatorPane:not([hidden])');
    await untilFinished(page, () => page.click('#run'));
    assert.equal(await register(page, 'A'), '13');
    assert.deepEqual(session.problems, []);
  } finally {
    await session.close();
  }
});

test('a new build replaces the kept page on the next visit and drops the old cache', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'korvel-dist-'));
  fs.cpSync(dist, dir, { recursive: true });
  const session = await openPage(dir);
  try {
    const { page } = session;
    await controlled(page);
    const [old] = await cacheNames(page);
    assert.match(old, /^korvel-[0-9a-f]{16}$/);

    // The next build: another page and a worker with another build name.
    const worker = path.join(dir, 'sw.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replaceAll(old.slice(7), 'feedfacefeedface'));
    const index = path.join(dir, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>', '<meta name="build" content="next"><title>'));

    // This visit finds the new worker, which takes over with the new files.
    await page.reload();
    await untilCaches(page, ['korvel-feedfacefeedface']);
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    assert.equal(await page.locator('meta[name="build"]').count(), 1);
  } finally {
    await session.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
