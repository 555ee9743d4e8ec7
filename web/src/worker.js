// The page's machine thread: owns the WebAssembly core and runs programs in
// slices of a few milliseconds, so that Stop, the switches and every other
// message are handled between two slices and the page never waits on a run.
//
// Messages in: { type, ...arguments } (see `handlers`). Messages out:
// 'ready', 'assembled', 'state' (a view of the machine, at most every
// kStateInterval ms during a run), 'finished' (a run or step ended), and
// 'decoded' / 'encoded' answers with the request's id.

import createKorvelCore from 'korvel-core';

// StopReason numbers of the core's run loop.
const StopReason = { Int: 0, Target: 1, Breakpoint: 2, Error: 3, Stopped: 4, Limit: 5 };
const kStateInterval = 40;   // ms between live views during a run (25 a second)
const kSliceTarget = 8;      // ms one slice should take
const kRegisterIds = [0, 1, 3, 4, 7, 8, 9, 6];  // A B C D SK YG PS DK

let core = null;
let machine = null;
let running = false;
let stopRequested = false;
let target = -1;
let sliceSteps = 20000;
let lastState = 0;
let runSteps = 0;
let memoryStart = 0;

// The part of the machine the page shows.
function snapshot() {
  const registers = kRegisterIds.map((id) => machine.getRegister(id));
  const stackView = machine.stackView();
  // Row 1 of the stack view shows the highest of its eight addresses.
  const stackBottom = (0x10000 - stackView) & 0xffff;
  return {
    registers,
    memoryStart,
    memory: machine.readBytes(memoryStart, 16),
    stackBottom,
    stack: machine.readBytes(stackBottom, 8),
    leds: machine.leds(),
    running,
    steps: runSteps,
  };
}

function postState() {
  lastState = performance.now();
  postMessage({ type: 'state', state: snapshot() });
}

// Yields to the message queue between slices; a MessageChannel is not
// clamped like a nested setTimeout.
const channel = new MessageChannel();
channel.port1.onmessage = () => runSlice();
const yieldThen = () => channel.port2.postMessage(0);

function finish(reason, error) {
  running = false;
  postMessage({ type: 'finished', reason, error, state: snapshot() });
}

function runSlice() {
  if (!running) return;
  if (stopRequested) {
    finish(StopReason.Stopped, '');
    return;
  }
  const started = performance.now();
  const [reason, steps, error] = machine.run(sliceSteps, target);
  const took = performance.now() - started;
  runSteps += steps;
  // Keep each slice near kSliceTarget ms whatever the program does.
  if (took < kSliceTarget / 2 && sliceSteps < 1e8) sliceSteps *= 2;
  else if (took > kSliceTarget * 2 && sliceSteps > 1000) sliceSteps = Math.max(1000, sliceSteps >> 1);
  if (reason !== StopReason.Limit) {
    finish(reason, error);
    return;
  }
  if (performance.now() - lastState >= kStateInterval) postState();
  yieldThen();
}

const handlers = {
  assemble({ text }) {
    const result = machine.assemble(text);
    const errors = [];
    for (const line of (result.errors ?? '').split('\n')) {
      if (!line) continue;
      const tab = line.indexOf('\t');
      errors.push({ line: Number(line.slice(0, tab)), message: line.slice(tab + 1) });
    }
    if (result.listing !== undefined) {
      machine.clearBreakpoints();
      memoryStart = machine.getRegister(9);  // the memory view starts at PS
      machine.setStackView((0x10000 - machine.getRegister(8)) & 0xffff);
    }
    postMessage({
      type: 'assembled',
      fatal: result.fatal,
      errors,
      listing: result.listing,
      map: result.map,
      state: snapshot(),
    });
  },
  step() {
    if (running) return;
    const error = machine.step();
    postMessage({ type: 'finished', reason: -1, error, state: snapshot() });
  },
  run(message) {
    if (running) return;
    running = true;
    stopRequested = false;
    target = message.target ?? -1;
    runSteps = 0;
    postState();
    yieldThen();
  },
  stop() {
    if (running) stopRequested = true;
  },
  switches({ value }) {
    machine.setSwitches(value);
    // Show what the program made of it after the next slice, not a whole
    // view interval later.
    if (running) lastState = 0;
    else postState();
  },
  breakpoint({ address, on }) {
    machine.setBreakpoint(address, on);
  },
  setRegister({ id, value }) {
    if (running) return;
    machine.setRegister(id, value);
    postState();
  },
  writeByte({ address, value }) {
    if (running) return;
    machine.writeByte(address, value);
    postState();
  },
  view({ memory, stackBottom }) {
    if (memory !== undefined) memoryStart = memory & 0xffff;
    if (stackBottom !== undefined) machine.setStackView((0x10000 - stackBottom) & 0xffff);
    if (!running) postState();
  },
  decode({ id, bytes }) {
    const { text, encoding } = core.decodeFile(bytes);
    postMessage({ type: 'decoded', id, text, encoding });
  },
  encode({ id, text, encoding }) {
    const { bytes, lossless } = core.encodeFile(text, encoding);
    postMessage({ type: 'encoded', id, bytes, lossless }, [bytes.buffer]);
  },
};

const pending = [];
self.onmessage = (event) => {
  if (!machine) {
    pending.push(event.data);
    return;
  }
  handle(event.data);
};

function handle(message) {
  try {
    handlers[message.type]?.(message);
  } catch (error) {
    running = false;
    postMessage({ type: 'failure', message: String(error?.message ?? error), request: message.type, id: message.id });
  }
}

createKorvelCore().then((module) => {
  core = module;
  machine = new core.WebMachine();
  postMessage({ type: 'ready' });
  for (const message of pending.splice(0)) handle(message);
  // Runs the core's run loop a little, so that the engine optimises it
  // before the first run (the core's warmUp explains).
  setTimeout(() => core.warmUp(), 0);
}, (error) => postMessage({ type: 'failure', message: String(error?.message ?? error) }));
