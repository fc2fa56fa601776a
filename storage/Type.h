#pragma once
#include <utility>

// A small value holder read by the catalogue's text reader; plain local values, never registered.
template <typename T> class Type {
public:
    explicit Type(T value) : value(std::move(value)) {}
    virtual T Get() const = 0;

    T value;

protected:
    ~Type() = default;
};
