// The core's facts and stops as plain data. The WebAssembly core exports its
// enumerations (embind enum values), register and flag tables and machine
// addresses; the worker turns them into plain objects that cross to the page
// by postMessage, and the session table's Node test reads them the same way.

// { name: number } of an embind enumeration.
export function enumValues(enumeration) {
  const values = {};
  for (const [name, item] of Object.entries(enumeration)) {
    if (item && typeof item === 'object' && typeof item.value === 'number' && name !== 'values') values[name] = item.value;
  }
  return values;
}

// { number: name } of an embind enumeration.
function enumNames(enumeration) {
  return Object.fromEntries(Object.entries(enumValues(enumeration)).map(([name, value]) => [value, name]));
}

// Everything the page needs to know about the machine, from the core.
export function coreFacts(core) {
  return {
    // [{ id, name, digits }] and [{ bit, name, mask }], in the grids' order.
    registers: core.shownRegisters().map(({ id, name, digits }) => ({ id: id.value, name, digits })),
    flags: core.shownFlags().map(({ bit, name, mask }) => ({ bit: bit.value, name, mask })),
    registerId: enumValues(core.RegisterId),
    flagBit: enumValues(core.FlagBit),
    stopReason: enumValues(core.StopReason),
    refusal: enumValues(core.Refusal),
    command: enumValues(core.SessionCommand),
    runSpeed: enumValues(core.RunSpeedKind),
    memoryMap: core.memoryMap(),
    ports: {
      aData: core.kPortAData,
      aDirection: core.kPortADirection,
      bData: core.kPortBData,
      bDirection: core.kPortBDirection,
    },
    intVector: core.kIntVectorAddress,
    initialStackPointer: core.kInitialStackPointer,
    slowestAnimated: core.kSlowestAnimated,
    fastestAnimated: core.kFastestAnimated,
  };
}

// A stop with its enumerations as their names ('Int', 'NothingToUndo', ...).
// Registers: [{ id, before, after }]; flags: [{ bit, before, after }];
// bytes: { address: Uint16Array, before: Uint8Array, after: Uint8Array }.
export function makeStopReader(core) {
  const names = {
    command: enumNames(core.SessionCommand),
    reason: enumNames(core.StopReason),
    refusal: enumNames(core.Refusal),
  };
  return (stop) => ({
    command: names.command[stop.command.value],
    reason: names.reason[stop.reason.value],
    refusal: names.refusal[stop.refusal.value],
    steps: stop.steps,
    ps: stop.ps,
    line: stop.line,
    leds: stop.leds,
    error: stop.error,
    historyRestarted: stop.historyRestarted,
    registers: stop.registers.map(({ id, before, after }) => ({ id: id.value, before, after })),
    flags: stop.flags.map(({ flag, before, after }) => ({ bit: flag.value, before, after })),
    bytes: stop.bytes,
  });
}
