#pragma once
#include <stdexcept>
#include <string>

// A data table that is missing, malformed or inconsistent. The message names the
// resource and the record so the content author can find the fault at once.
class DataLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
