// Starts headless Chromium (Debian's) on a page served from 127.0.0.1 only.

import { chromium } from 'playwright-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve } from '../serve.mjs';

export const chromiumPath = process.env.KORVEL_CHROMIUM ?? '/usr/bin/chromium';

export async function openPage(dist, { colorScheme = 'light', viewport = { width: 1280, height: 800 } } = {}) {
  const server = await serve(dist, 0);
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'korvel-chromium-'));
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
    server.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  };
  return { page, context, problems, close };
}
