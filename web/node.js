// Before a program of the WebAssembly build starts under node: it reads its
// .wasm beside it straight from the disk (node's own fetch cannot load a
// file), and it sees the environment node was started with (the record
// book's folder comes from XDG_DATA_HOME or HOME).
Module['wasmBinary'] = require('fs').readFileSync(__filename.replace(/\.js$/, '.wasm'));
Module['preRun'] = [function () {
  Object.assign(ENV, process.env);
}];
