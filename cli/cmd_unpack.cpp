// `nakshara unpack ZIP DIR [--max BYTES]`: unpacks an update archive after
// checking it (whole, every entry a file or folder inside DIR, at most BYTES
// unpacked). `nakshara copy-tree SRC DEST`: copies the unpacked folder over
// the installation without following links. The installer script runs both.
#include <charconv>
#include <iostream>
#include <string>

#include "cli/commands.h"
#include "link/tarvi_archive.h"
#include "outside/one_line.h"

NAK_COMMAND("unpack") {
    long long max = nak::kTarviMaxUnpackedBytes;
    if (argc == 5 && std::string(argv[3]) == "--max") {
        const std::string v = argv[4];
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), max);
        if (ec != std::errc() || p != v.data() + v.size() || max <= 0) {
            std::cerr << "nakshara: unpack: --max takes a positive number of bytes\n";
            return 2;
        }
    } else if (argc != 3) {
        std::cerr << "nakshara: unpack ZIP DIR [--max BYTES]\n";
        return 2;
    }
    const std::string err = nak::tarviUnpack(argv[1], argv[2], max);
    if (!err.empty()) {
        std::cerr << "nakshara: unpack: " << nak::oneLine(err) << "\n";
        return 1;
    }
    return 0;
});

NAK_COMMAND("copy-tree") {
    if (argc != 3) {
        std::cerr << "nakshara: copy-tree SRC DEST\n";
        return 2;
    }
    const std::string err = nak::tarviCopyTree(argv[1], argv[2]);
    if (!err.empty()) {
        std::cerr << "nakshara: copy-tree: " << nak::oneLine(err) << "\n";
        return 1;
    }
    return 0;
});
