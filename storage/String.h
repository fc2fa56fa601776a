#pragma once
#include "storage/Type.h"

#include <string>
#include <vector>

class String final : public Type<std::string> {
public:
    explicit String(std::string value) : Type(std::move(value)) {}
    std::string Get() const override { return value; }

    // The pieces between '=' characters, in order, empty pieces dropped: "a==b=" gives "a" and "b".
    std::vector<std::string> Split() const;
};
