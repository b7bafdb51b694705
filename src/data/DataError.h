#pragma once
// A broken data table (a catalog): the message names the file, the element and the key. Start-up
// reports it and stops with exit status 1.

#include <string>

#include "engine/scene/AssetError.h"

namespace contrail {

class DataError : public engine::AssetError {
public:
    using engine::AssetError::AssetError;
};

}  // namespace contrail
