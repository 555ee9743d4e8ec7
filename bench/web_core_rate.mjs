// The page's session under Node: assembles a source with korvel-core.js
// (the WebAssembly core the page's worker runs) and runs it to its end in
// slices, as the worker does, timing only the run. Prints
// "steps N cpu S" (CPU seconds of this process for the run).
//
//   node bench/web_core_rate.mjs build-web/cmake/bin/korvel-core.js FILE [SLICE]

import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const [corePath, file, sliceText = '5000000'] = process.argv.slice(2);
const createKorvelCore = createRequire(import.meta.url)(path.resolve(corePath));
const core = await createKorvelCore();
// As the worker does when it starts; the engine optimises the run loop in the
// background meanwhile, which is done by the time a user clicks Run.
core.warmUp();
await new Promise((resolve) => setTimeout(resolve, 1000));
// The page's session, as the worker drives it: every instruction can be
// stepped back, so the history is recorded during the run.
const session = new core.WebSession();
const { text } = core.decodeFile(fs.readFileSync(file));
const assembled = session.assemble(text);
if (assembled.errors.length) {
  console.error(assembled.errors);
  process.exit(1);
}
const slice = Number(sliceText);
const start = process.cpuUsage();
session.startRun(core.SessionCommand.Run, -1);
let stop;
for (;;) {
  const result = session.continueRun(slice);
  if (result.finished) {
    stop = result.stop;
    break;
  }
}
if (stop.error) console.error(stop.error);
const steps = stop.steps;
const used = process.cpuUsage(start);
console.log(`steps ${steps} cpu ${(used.user + used.system) / 1e6}`);
