#pragma once

#include <stdexcept>

#include "online/QVRNCallBack.h"

// What an operation of EventCallback does not support.
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The game's request callback: writes the outcome of a request to the log,
// the body in standard Base64. It holds no state, so isDone is not supported
// (both ways throw NotImplementedError).
class EventCallback : public QVRNCallBack {
public:
    void OnSucess(const std::vector<std::uint8_t>& result) override;
    void OnException(const std::exception& e) override;
    bool isDone() const override;
    void isDone(bool value) override;
};
