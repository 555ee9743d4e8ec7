// The page's machine thread: owns the core's session (the same Session the
// desktop windows drive, through web/core/WebSession.cpp) and runs its runs
// in slices, so that Stop, the switches and every other message are handled
// between two slices and the page never waits on a run.
//
// Messages in: { type, ...arguments } (see `handlers`). Messages out:
// 'ready' (with the core's facts), 'assembled', 'started' (a run began),
// 'progress' (a running machine, at display rate or after each animated
// instruction), 'stopped' (a command or a run ended: its stop and the
// machine), 'breakpoints', and 'decoded' / 'encoded' answers with the
// request's id.

import createKorvelCore from 'korvel-core';
import { coreFacts, makeStopReader } from './stops.js';

const kProgressInterval = 40;  // ms between two views of a full-speed run (25 a second)
const kSliceTarget = 8;        // ms one full-speed slice should take

let core = null;
let session = null;
let facts = null;
let readStop = null;
// The grids' windows on memory: the memory view's first address and the
// stack view's bottom row, which follows YG whenever YG moves.
const view = { memoryStart: 0, stackBottom: 0, yg: -1 };
let run = null;
// Odd, so that no slice is a whole number of turns of a short loop: the
// machine is shown as a slice leaves it, and with even slices of a power of
// two a counter in a two-instruction loop would look the same at every look.
let sliceSteps = 20001;

// The part of the machine the page shows.
function snapshot() {
  // The session takes a register as the core's enumeration value.
  const registers = facts.registers.map(({ id }) => session.readRegister(core.RegisterId.values[id]));
  const yg = session.readRegister(core.RegisterId.YG);
  if (yg !== view.yg) {
    view.yg = yg;
    view.stackBottom = yg;
  }
  return {
    registers,
    memoryStart: view.memoryStart,
    memory: session.readBytes(view.memoryStart, 16),
    stackBottom: view.stackBottom,
    stack: session.readBytes(view.stackBottom, 8),
    leds: session.leds(),
    running: run !== null,
    steps: run?.steps ?? 0,
    history: session.historyDepth(),
  };
}

function stopped(stop) {
  postMessage({ type: 'stopped', stop: readStop(stop), state: snapshot() });
}

// Yields to the message queue between slices; a MessageChannel is not
// clamped like a nested setTimeout.
const channel = new MessageChannel();
channel.port1.onmessage = () => runSlice();
const yieldThen = () => channel.port2.postMessage(0);

function finishRun(stop) {
  clearTimeout(run.timer);
  run = null;
  stopped(stop);
}

function progress(whole, stop) {
  run.lastProgress = performance.now();
  if (whole) run.lastWhole = run.lastProgress;
  postMessage({ type: 'progress', whole, stop: stop && readStop(stop), state: snapshot() });
}

// An animated run: one instruction per slot, each shown with what it changed.
function animatedSlice() {
  const now = performance.now();
  if (now < run.nextSlot) {
    run.timer = setTimeout(runSlice, run.nextSlot - now);
    return;
  }
  run.nextSlot = Math.max(now, run.nextSlot) + run.slotMs;
  const slice = session.continueRun(1);
  run.steps = slice.stop.steps;
  if (slice.finished) {
    finishRun(slice.stop);
    return;
  }
  progress(true, slice.stop);
  run.timer = setTimeout(runSlice, Math.max(0, run.nextSlot - performance.now()));
}

// A slice runs outside any message's handler: a failure in it ends the run
// as a failure of the run.
function runSlice() {
  try {
    continueRun();
  } catch (error) {
    fail(error, 'run');
  }
}

function continueRun() {
  if (!run) return;
  if (run.stopRequested) {
    finishRun(session.abandonRun());
    return;
  }
  if (run.animated) {
    animatedSlice();
    return;
  }
  const started = performance.now();
  const slice = session.continueRun(sliceSteps);
  const took = performance.now() - started;
  run.steps = slice.stop.steps;
  // Keep each slice near kSliceTarget ms whatever the program does.
  if (took < kSliceTarget / 2 && sliceSteps < 1e8) sliceSteps = sliceSteps * 2 + 1;
  else if (took > kSliceTarget * 2 && sliceSteps > 1001) sliceSteps = Math.max(1001, sliceSteps >> 1) | 1;
  if (slice.finished) {
    finishRun(slice.stop);
    return;
  }
  const now = performance.now();
  const whole = run.viewMs > 0 && now - run.lastWhole >= run.viewMs;
  if (whole || now - run.lastProgress >= kProgressInterval) progress(whole);
  yieldThen();
}

// A command the session refused before it began: a stop that says why.
function refused(refusal) {
  postMessage({ type: 'stopped', stop: { command: '', reason: 'Done', refusal, steps: 0, registers: [], flags: [], bytes: null }, state: snapshot() });
}

const handlers = {
  assemble({ text }) {
    if (run) return;
    const result = session.assemble(text);
    if (!result.errors.length) {
      view.memoryStart = result.start;  // the memory view starts at the program
      view.yg = -1;
    }
    postMessage({ type: 'assembled', ...result, state: snapshot() });
  },
  step() {
    if (!run) stopped(session.step());
  },
  stepBack({ count }) {
    if (!run) stopped(session.stepBack(count ?? 1));
  },
  firstState() {
    if (!run) stopped(session.firstState());
  },
  restart() {
    if (!run) stopped(session.restartProgram());
  },
  // command: Run, RunToLine, StepOver or StepOut; line: the caret's.
  run({ command, line }) {
    if (run) return;
    if (!session.startRun(core.SessionCommand[command], line ?? -1)) {
      refused(session.running() ? 'Running' : 'NoProgram');
      return;
    }
    const plan = session.runPlan();
    // Step over and step out run at full speed whatever the speed box says.
    const animated = plan.stepsPerSlice === 1 && (command === 'Run' || command === 'RunToLine');
    const now = performance.now();
    run = { animated, slotMs: plan.slotMs, viewMs: plan.viewMs, steps: 0, stopRequested: false, lastProgress: now, lastWhole: now, nextSlot: now, timer: 0 };
    postMessage({ type: 'started', animated, state: snapshot() });
    yieldThen();
  },
  stop() {
    if (!run) return;
    run.stopRequested = true;
    // An animated run waiting for its next slot stops now.
    clearTimeout(run.timer);
    yieldThen();
  },
  speed({ kind, perSecond }) {
    session.setRunSpeed(core.RunSpeedKind[kind], perSecond ?? 0);
  },
  switches({ value }) {
    const stop = session.setSwitches(value);
    // During a run, show what the program made of them after the next
    // slice, not a whole view interval later.
    if (run) run.lastProgress = 0;
    else stopped(stop);
  },
  toggleBreakpoint({ line }) {
    if (!run) session.toggleBreakpoint(line);
    postMessage({ type: 'breakpoints', lines: session.breakpointLines() });
  },
  writeRegister({ id, value }) {
    if (!run) stopped(session.writeRegister(core.RegisterId.values[id], value & 0xffff));
  },
  writeFlag({ bit, on }) {
    if (!run) stopped(session.writeFlag(core.FlagBit.values[bit], on));
  },
  writeByte({ address, value }) {
    if (!run) stopped(session.writeByte(address & 0xffff, value & 0xff));
  },
  view({ memory, stackBottom }) {
    if (memory !== undefined) view.memoryStart = memory & 0xffff;
    if (stackBottom !== undefined) view.stackBottom = stackBottom & 0xffff;
    if (!run) postMessage({ type: 'progress', whole: true, state: snapshot() });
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
  if (!session) {
    pending.push(event.data);
    return;
  }
  handle(event.data);
};

function fail(error, request, id) {
  if (run) {
    clearTimeout(run.timer);
    run = null;
    if (session.running()) session.abandonRun();
  }
  postMessage({ type: 'failure', message: String(error?.message ?? error), request, id });
}

function handle(message) {
  try {
    handlers[message.type]?.(message);
  } catch (error) {
    fail(error, message.type, message.id);
  }
}

createKorvelCore().then((module) => {
  core = module;
  session = new core.WebSession();
  facts = coreFacts(core);
  readStop = makeStopReader(core);
  postMessage({ type: 'ready', facts });
  for (const message of pending.splice(0)) handle(message);
  // Runs the core's run loop a little, so that the engine optimises it
  // before the first run (the core's warmUp explains).
  setTimeout(() => core.warmUp(), 0);
}, (error) => postMessage({ type: 'failure', message: String(error?.message ?? error) }));
