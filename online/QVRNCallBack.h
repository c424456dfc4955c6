#pragma once

#include <cstdint>
#include <exception>
#include <vector>

// The callback of the in-house request channel: the outcome of one request.
class QVRNCallBack {
public:
    virtual ~QVRNCallBack() = default;
    // The request succeeded with this body.
    virtual void OnSucess(const std::vector<std::uint8_t>& result) = 0;
    // The request failed.
    virtual void OnException(const std::exception& e) = 0;
    virtual bool isDone() const = 0;
    virtual void isDone(bool value) = 0;
};
