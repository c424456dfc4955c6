#pragma once

// The kind of message popup shown over any screen; NONE means no popup.
enum class POP_TYPE : int {
    NONE = 0,
    NONETWORK = 1,
    WRONGSYSTEMDATE = 2,
    SERVERERROR = 3,
    ALREADY_EXIST_USER = 4,
    PASSWORDMISMATCH = 5,
    EMAILISINVALID = 6,
    USERNAMENULL = 7,
    PASSWORDNULL = 8,
    USERNOTAUTHENTIATION = 9,
    USERNAMEALREADYEXIST = 10,
    GAMEEXIT = 11,
    NOTACESSTOFB = 12,
    PUSHMESSAGE = 13,
    ALREADYPLAYEDTODAYZCT = 14,
    ISSUEINFBCONNECTIVITY = 15,
    ISSUEWITHLOGINWITHSERVER = 16,
    FACEBOOKLOGIN = 17,
    GUESTLOGIN_FACEBOOKPOPUP = 18,
    LIVEMATCH_MESSAGE = 19,
};

inline constexpr int POP_TYPE_COUNT = 20;

// Which buttons a popup offers.
enum class PopupButtons { Ok, OkOrAnyTap, OkAndRefresh };

// How one popup kind looks: its text (nullptr for NONE, for PUSHMESSAGE the
// text comes from GameManager::pushMessage), font size, the top edge of the
// text box and whether showing it marks the screen as modal.
struct PopupInfo {
    const char* text;
    int fontSize;
    float top;
    bool setsIsPop;
    PopupButtons buttons;
};

// The look of a kind; a value outside the enumeration gets no text and one
// OK button.
const PopupInfo& popupInfo(POP_TYPE kind);
