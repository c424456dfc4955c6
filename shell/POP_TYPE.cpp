#include "shell/POP_TYPE.h"

#include <array>

namespace {

using B = PopupButtons;

// The texts keep their spaces exactly, doubled and trailing ones included.
constexpr std::array<PopupInfo, POP_TYPE_COUNT> kPopups = {{
    {nullptr, 0, 0.0f, false, B::Ok},  // NONE
    {"Network Error occur", 24, 140.0f, true, B::Ok},
    {"Please Check Sytem Time ", 24, 140.0f, true, B::Ok},
    {"Server not Responding", 24, 140.0f, true, B::Ok},
    {"User  with Same id already Exist", 24, 140.0f, true, B::Ok},
    {"Password  didn't Match", 24, 140.0f, true, B::Ok},
    {"Please Enter Valid EmailId", 24, 140.0f, true, B::Ok},
    {"UserName/ID can not be blank", 24, 140.0f, true, B::Ok},
    {"Password can not be blank", 24, 140.0f, true, B::Ok},
    {"Authentication Fail", 24, 140.0f, true, B::Ok},
    {"UserName Already Exist", 24, 140.0f, true, B::Ok},
    {" Do you want to Exit?", 32, 120.0f, true, B::Ok},
    {"No Access to Facebook Server", 24, 140.0f, true, B::Ok},
    {nullptr, 32, 120.0f, false, B::OkOrAnyTap},  // PUSHMESSAGE
    {"Today your not able to Play ZCT ", 32, 120.0f, true, B::Ok},
    {"Issue With FB Connectivity Login As Guest ", 32, 120.0f, true, B::OkAndRefresh},
    {"Issue With Network Connectivity Login As Guest ", 32, 120.0f, true, B::OkAndRefresh},
    {" Login  using Facebook to Challenge/Invite friends ", 32, 120.0f, true, B::Ok},
    {" Login  using Facebook/Server to proceed ", 32, 120.0f, true, B::Ok},
    {" Coming Soon ", 32, 120.0f, true, B::Ok},
}};

// An unknown kind: background and OK only. It still marks the screen modal
// like any other kind but PUSHMESSAGE.
constexpr PopupInfo kUnknown = {nullptr, 24, 140.0f, true, B::Ok};

}  // namespace

const PopupInfo& popupInfo(POP_TYPE kind) {
    const int v = static_cast<int>(kind);
    return v >= 0 && v < POP_TYPE_COUNT ? kPopups[v] : kUnknown;
}
