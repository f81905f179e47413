// `nakshara unpack ZIP DIR`: unpacks an update archive after checking that
// every entry stays inside DIR. The installer script runs it.
#include <iostream>
#include <string>

#include "cli/commands.h"
#include "link/tarvi_archive.h"

NAK_COMMAND("unpack") {
    if (argc != 3) {
        std::cerr << "nakshara: unpack ZIP DIR\n";
        return 2;
    }
    const std::string err = nak::tarviUnpack(argv[1], argv[2]);
    if (!err.empty()) {
        std::cerr << "nakshara: unpack: " << err << "\n";
        return 1;
    }
    return 0;
});
