// node validate_gltf.js VALIDATOR_MODULE FILE: prints the Khronos validator's
// issue counts and first messages as one line of JSON; status 3 when the
// file could not be read as glTF at all.
const fs = require('fs');
const validator = require(process.argv[2]);
const file = process.argv[3];
validator.validateBytes(new Uint8Array(fs.readFileSync(file)), {uri: file, maxIssues: 100}).then(
    (r) => console.log(JSON.stringify({
        errors: r.issues.numErrors,
        warnings: r.issues.numWarnings,
        messages: r.issues.messages.filter((m) => m.severity <= 1).slice(0, 10),
    })),
    (e) => { console.error(String(e)); process.exit(3); });
