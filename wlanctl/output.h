// A command's result is one JSON document: printed as it is with --json, otherwise as
// text a person reads (one "Label: value" line per field, lists as aligned columns).
#pragma once

#include <ostream>

#include <nlohmann/json.hpp>

namespace wlanctl {

using Document = nlohmann::ordered_json;

void PrintDocument(std::ostream &out, const Document &document, bool json);

} // namespace wlanctl
