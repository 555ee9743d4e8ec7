// For `run`, korvel-cli.js compiles the whole WebAssembly module with Node's
// optimising compiler before main starts. Left to itself, Node starts with
// quickly made code and optimises the run loop in the background only once
// it has become hot, so a long run would spend its first part in slow code
// and pay for the compile during the run. `asm` and short runs lose a tenth
// of a second to it, so only `run` asks for it.
if (process.argv[2] === 'run') require('v8').setFlagsFromString('--no-liftoff');
