// Runs the Khronos glTF validator on one file and prints what it found:
//   node gltf_validate.js VALIDATOR_FOLDER FILE
// VALIDATOR_FOLDER is where npm installed tests/tools/gltf-validator (node_modules inside). The
// first line counts the issues ("errors 0 warnings 0 infos 0 hints 0"); each issue follows on a
// line of its own (severity, code, JSON pointer, message). Exit status 0 when the file could be
// validated, whatever was found; 1 when it could not.
'use strict';
const fs = require('fs');
const path = require('path');

const [folder, file] = process.argv.slice(2);
const validator = require(path.join(folder, 'node_modules', 'gltf-validator'));
const severities = ['error', 'warning', 'info', 'hint'];
let bytes;
try {
  bytes = new Uint8Array(fs.readFileSync(file));
} catch (error) {
  process.stderr.write(`cannot read ${file}: ${error.message}\n`);
  process.exit(1);
}
validator.validateBytes(bytes, {uri: path.basename(file), maxIssues: 100})
    .then((report) => {
      const i = report.issues;
      const lines = [`errors ${i.numErrors} warnings ${i.numWarnings} infos ${i.numInfos} hints ${i.numHints}`];
      for (const m of i.messages) lines.push(`${severities[m.severity]} ${m.code} ${m.pointer || '-'} ${m.message}`);
      process.stdout.write(lines.join('\n') + '\n');
    })
    .catch((error) => {
      process.stderr.write(`the validator could not read ${file}: ${error}\n`);
      process.exit(1);
    });
