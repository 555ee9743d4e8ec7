// The session's table of commands and stops (tests/session/*.json, which the
// native core test also runs) through the page's WebAssembly wrapper under
// Node: the page's session behaves as the desktop's, and the stops reach
// JavaScript as data with every enumeration by name.
//
// KORVEL_CORE: korvel-core.js from the em++ build.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { coreFacts, makeStopReader } from '../src/stops.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const corePath = path.resolve(process.env.KORVEL_CORE ?? path.join(root, "build-web/cmake/bin/korvel-core.js"));
const createKorvelCore = createRequire(import.meta.url)(corePath);
const core = await createKorvelCore();
const facts = coreFacts(core);
const readStop = makeStopReader(core);

const readJson = (name) => JSON.parse(fs.readFileSync(path.join(root, 'tests/session', name), 'utf8'));
const cases = readJson('cases.json');
const programs = readJson('programs.json');

const hex = (value, digits) => value.toString(16).toUpperCase().padStart(digits, '0');
const lowerFirst = (name) => name[0].toLowerCase() + name.slice(1);
const registerNamed = (name) => facts.registers.find((r) => r.name === name);
const flagNamed = (name) => facts.flags.find((f) => f.name === name);

// A stop as the table writes it.
function tableForm(stop) {
  const registers = {};
  for (const { id, before, after } of stop.registers) {
    const { name, digits } = facts.registers.find((r) => r.id === id);
    registers[name] = [hex(before, digits), hex(after, digits)];
  }
  const flags = {};
  for (const { bit, before, after } of stop.flags) flags[facts.flags.find((f) => f.bit === bit).name] = [+before, +after];
  const bytes = {};
  stop.bytes?.address.forEach((address, i) => {
    bytes[hex(address, 4)] = [hex(stop.bytes.before[i], 2), hex(stop.bytes.after[i], 2)];
  });
  return {
    reason: lowerFirst(stop.reason),
    refusal: lowerFirst(stop.refusal),
    steps: stop.steps,
    line: stop.line,
    ps: hex(stop.ps, 4),
    registers,
    flags,
    bytes,
    leds: hex(stop.leds, 2),
    historyRestarted: stop.historyRestarted,
    error: stop.error,
  };
}

// The stop of a command that is not one (a breakpoint, the speed).
const noStop = (refusal = 'None') => ({
  reason: 'Done', refusal, steps: 0, line: -1, ps: 0, registers: [], flags: [], bytes: null, leds: 0, historyRestarted: false, error: '',
});

const runCommands = { run: 'Run', runToLine: 'RunToLine', stepOver: 'StepOver', stepOut: 'StepOut' };

// Gives one command of the table, driving runs in slices as the worker does.
function give(session, command) {
  const value = (key) => parseInt(command[key], 16);
  switch (command.do) {
    case 'step': return readStop(session.step());
    case 'stepBack': return readStop(session.stepBack(command.count ?? 1));
    case 'firstState': return readStop(session.firstState());
    case 'restart': return readStop(session.restartProgram());
    case 'writeByte': return readStop(session.writeByte(value('address'), value('value')));
    case 'writeRegister':
      return readStop(session.writeRegister(core.RegisterId.values[registerNamed(command.register).id], value('value')));
    case 'writeFlag': return readStop(session.writeFlag(core.FlagBit.values[flagNamed(command.flag).bit], command.on));
    case 'switches': return readStop(session.setSwitches(value('value')));
    case 'toggleBreakpoint': return noStop(session.toggleBreakpoint(command.line) ? 'None' : 'NotAnAddress');
    case 'speed': {
      const animated = command.animated ?? 0;
      session.setRunSpeed(animated > 0 ? core.RunSpeedKind.Animated : core.RunSpeedKind.FullSpeed, animated);
      return noStop();
    }
    default: break;
  }
  assert.ok(runCommands[command.do], `unknown command ${command.do}`);
  if (!session.startRun(core.SessionCommand[runCommands[command.do]], command.line ?? -1)) return noStop('Running');
  const slice = command.slice ?? 2 ** 20;
  if (command.slices !== undefined) {
    // Only these slices: the run is left going, and the last slice's stop returned.
    let last = noStop();
    for (let i = 0; i < command.slices; i += 1) last = readStop(session.continueRun(slice).stop);
    return last;
  }
  for (;;) {
    const result = session.continueRun(slice);
    if (result.finished) return readStop(result.stop);
  }
}

describe('the session table through the page wrapper', () => {
  for (const testCase of cases) {
    test(testCase.name, () => {
      const session = new core.WebSession();
      try {
        const result = session.assemble(programs[testCase.program].join('\n'));
        assert.deepEqual(result.errors, []);
        for (const command of testCase.before ?? []) give(session, command);
        const actual = tableForm(give(session, testCase.command));
        for (const [key, expected] of Object.entries(testCase.expect)) assert.deepEqual(actual[key], expected, key);
      } finally {
        session.delete();
      }
    });
  }
});

describe('the wrapper', () => {
  test('an assembly with errors gives them as data, with 0-based lines, and keeps the old program', () => {
    const session = new core.WebSession();
    try {
      assert.deepEqual(session.assemble(programs.leds.join('\n')).errors, []);
      const result = session.assemble('START NOP\n BADOP A\n END');
      assert.deepEqual(result.errors, [{ line: 1, message: 'Undefined command: BADOP' }]);
      assert.equal(result.listing, undefined);
      assert.equal(session.startAddress(), 0);
      assert.equal(readStop(session.step()).line, 3);
    } finally {
      session.delete();
    }
  });

  test('a good assembly gives the listing, the line map, the labels and the start', () => {
    const session = new core.WebSession();
    try {
      const result = session.assemble(programs.calls.join('\n'));
      assert.equal(result.listing.length, programs.calls.length);
      assert.match(result.listing[0], /START/);
      const pairs = Array.from(result.map);
      assert.deepEqual(pairs.slice(0, 4), [0, 0, 3, 1]);  // LDA at $0000 on line 0, JSR at $0003 on line 1
      assert.ok(result.labels.some(({ name, line }) => name === 'COUNT' && line === 6));
      assert.equal(result.start, 0);
    } finally {
      session.delete();
    }
  });

  test('the facts come from the core: port A data, not its direction, at $8080', () => {
    assert.equal(facts.ports.aData, 0x8080);
    assert.equal(facts.ports.aDirection, 0x8081);
    assert.equal(facts.ports.bData, 0x8083);
    assert.deepEqual(facts.registers.map((r) => r.name), ['A', 'B', 'C', 'D', 'SK', 'YG', 'PS', 'DK']);
    assert.deepEqual(facts.flags.map((f) => f.name), ['K', 'T', 'S', 'N', 'Y', 'E']);
    assert.equal(facts.memoryMap.ram.last, 0x7fff);
    assert.equal(facts.stopReason.Error, core.StopReason.Error.value);
  });

  test('an animated run plans one instruction per slice at its rate; full speed as many as fit', () => {
    const session = new core.WebSession();
    try {
      session.setRunSpeed(core.RunSpeedKind.Animated, 20);
      assert.deepEqual({ ...session.runPlan() }, { stepsPerSlice: 1, slotMs: 50, viewMs: 0 });
      session.setRunSpeed(core.RunSpeedKind.Animated, 5000);
      assert.equal(session.runPlan().slotMs, 1);  // kept within the fastest rate
      session.setRunSpeed(core.RunSpeedKind.LiveView, 0);
      assert.deepEqual({ ...session.runPlan() }, { stepsPerSlice: 0, slotMs: 0, viewMs: 100 });
    } finally {
      session.delete();
    }
  });
});
