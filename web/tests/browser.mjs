// Starts headless Chromium (Debian's) on a page served from 127.0.0.1 only,
// and the page tests' common steps.

import { chromium } from 'playwright-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve } from '../serve.mjs';

export const chromiumPath = process.env.KORVEL_CHROMIUM ?? '/usr/bin/chromium';

// A browser profile of its own and a server on a free port, unless given:
// the same profile and port (the same origin) see what an earlier page kept.
export async function openPage(
  dist,
  { colorScheme = 'light', viewport = { width: 1280, height: 800 }, userDataDir: profile, port = 0, keepProfile = false } = {},
) {
  const server = await serve(dist, port);
  const userDataDir = profile ?? fs.mkdtempSync(path.join(os.tmpdir(), 'korvel-chromium-'));
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: chromiumPath,
    headless: true,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
    colorScheme,
    viewport,
  });
  // Nothing leaves the machine: every request to another host is refused.
  await context.route(/^(?!http:\/\/127\.0\.0\.1[:/]|blob:|data:|file:)/, (route) => route.abort());
  const page = context.pages()[0] ?? (await context.newPage());
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForSelector('body[data-ready="true"]');
  const close = async () => {
    await context.close();
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    if (!keepProfile) fs.rmSync(userDataDir, { recursive: true, force: true });
  };
  return { page, context, problems, close, server, userDataDir, port: server.address().port };
}

export const text = (page, selector) => page.locator(selector).innerText();
export const register = (page, name) => page.locator(`#registers input[aria-label="${name}"]`).inputValue();
export const litLeds = (page) =>
  page.$$eval('#leds .led', (leds) => leds.map((led, i) => (led.classList.contains('on') ? i : -1)).filter((i) => i >= 0));

// Presses a command's key or clicks its button and waits until the run or
// step it starts has ended.
export async function untilFinished(page, action) {
  const before = await page.evaluate(() => window.korvelPage.page.finishedRuns);
  await action();
  await page.waitForFunction((count) => window.korvelPage.page.finishedRuns > count, before, { timeout: 60000 });
}

export async function typeProgram(page, source) {
  await page.click('#editor .cm-content');
  await page.keyboard.press('Control+a');
  await page.keyboard.press('Delete');
  // The first line key by key, the rest as one insertion (as a paste would).
  const [first, ...rest] = source.split('\n');
  await page.keyboard.type(first);
  await page.keyboard.insertText(`\n${rest.join('\n')}`);
}

