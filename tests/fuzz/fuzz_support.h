// What the fuzz targets share: a private folder for the files the readers open (never
// the user's state), and the input written to a file there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzsupport {

// A folder of this process, made on first use and removed at exit. The registry store,
// the Windows directory and the state folder of the emulated system point into it.
const std::string &PrivateFolder();

// Writes the bytes to PrivateFolder()/name (replacing it) and gives the path.
std::string WriteInput(const std::string &name, const uint8_t *data, size_t size);

} // namespace fuzzsupport
