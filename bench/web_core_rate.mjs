// The page's machine under Node: assembles a source with korvel-core.js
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
const machine = new core.WebMachine();
const { text } = core.decodeFile(fs.readFileSync(file));
const assembled = machine.assemble(text);
if (assembled.errors) {
  console.error(assembled.errors);
  process.exit(1);
}
const kLimit = 5;  // StopReason::Limit: the slice ran out, the program goes on
const slice = Number(sliceText);
let steps = 0;
const start = process.cpuUsage();
for (;;) {
  const [reason, done, error] = machine.run(slice, -1);
  steps += done;
  if (reason !== kLimit) {
    if (error) console.error(error);
    break;
  }
}
const used = process.cpuUsage(start);
console.log(`steps ${steps} cpu ${(used.user + used.system) / 1e6}`);
