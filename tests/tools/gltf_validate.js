// Runs the Khronos glTF validator on one file and prints its report as JSON on standard output.
//   node gltf_validate.js VALIDATOR_FOLDER FILE
// VALIDATOR_FOLDER is where npm installed tests/tools/gltf-validator (its node_modules inside).
// Exit status 0 when the report could be made (whatever it says), 1 when it could not.
'use strict';
const fs = require('fs');
const path = require('path');

const [folder, file] = process.argv.slice(2);
const validator = require(path.join(folder, 'node_modules', 'gltf-validator'));
validator
  .validateBytes(new Uint8Array(fs.readFileSync(file)), {uri: path.basename(file), maxIssues: 100})
  .then((report) => {
    process.stdout.write(JSON.stringify(report, null, 1) + '\n');
  })
  .catch((error) => {
    process.stderr.write(`the validator could not read ${file}: ${error}\n`);
    process.exit(1);
  });
