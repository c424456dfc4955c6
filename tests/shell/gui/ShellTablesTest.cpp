// The id tables behind textures, sounds and popups.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/IMAGE_TYPE.h"
#include "shell/POP_TYPE.h"
#include "shell/SOUND_CLIP.h"

namespace {

// Pins sample ids by number, because inserting or removing an entry shifts all that follow it. The
// samples include the first and last ids and those beside the reserved slots: 565 lies between 564
// and 566, 571 follows the gap 566 to 570, and 614 follows 612 and 613.
TEST(ImageTypeTable, NamesMatchMembersAndPathsFollowThem) {
    struct Case { IMAGE_TYPE id; int value; const char* name; };
    const Case cases[] = {
        {IMAGE_TYPE::BTN_PLAY_ACTIVE, 0, "BTN_PLAY_ACTIVE"},
        {IMAGE_TYPE::BTN_BACK_NORMAL, 39, "BTN_BACK_NORMAL"},
        {IMAGE_TYPE::BTN_BACK_RIGHT_NORMAL, 80, "BTN_BACK_RIGHT_NORMAL"},
        {IMAGE_TYPE::BTN_NO_NORMAL, 146, "BTN_NO_NORMAL"},
        {IMAGE_TYPE::BTN_YES_NORMAL, 148, "BTN_YES_NORMAL"},
        {IMAGE_TYPE::TEX_POP_UP_BG, 565, "TEX_POP_UP_BG"},
        {IMAGE_TYPE::TEX_QUICK_SUBCHALLANGES_ONE, 571, "TEX_QUICK_SUBCHALLANGES_ONE"},
        {IMAGE_TYPE::TEX_STRIP_MAINMENU_POWERUP_MAIN, 614, "TEX_STRIP_MAINMENU_POWERUP_MAIN"},
        {IMAGE_TYPE::Exit_button_active, 650, "Exit_button_active"},
        {IMAGE_TYPE::Exit_button_normal, 651, "Exit_button_normal"},
        {IMAGE_TYPE::BTN_PAUSE_SETTINGS_ACTIVE, 659, "BTN_PAUSE_SETTINGS_ACTIVE"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.id), c.value) << c.name;
        EXPECT_STREQ(imageTypeName(c.id), c.name);
        // The path is built from the name, so renaming a member also changes the resource that is
        // loaded.
        EXPECT_EQ(imageResourcePath(c.id), std::string("TEXTURES/") + c.name);
    }
    // One past the last id, 659, and one below the first. Both must give an empty string, not a
    // null pointer, which EXPECT_STREQ would tell apart.
    EXPECT_STREQ(imageTypeName(static_cast<IMAGE_TYPE>(660)), "");
    EXPECT_STREQ(imageTypeName(static_cast<IMAGE_TYPE>(-1)), "");
}

// Walks through all the ids and sorts their names by prefix. The totals have to agree: 660 ids
// less 8 reserved make 652 names, and 291 + 351 + 5 + 5 is 652 too.
TEST(ImageTypeTable, CountsReservedSlotsAndNamePatterns) {
    std::set<int> reserved;
    std::set<std::string> names;
    int btn = 0, tex = 0, text = 0, other = 0;
    for (int v = 0; v < IMAGE_TYPE_COUNT; ++v) {
        const auto id = static_cast<IMAGE_TYPE>(v);
        // Reserved slots keep their numbers so that later ids do not move, but they are left out
        // of the name counts.
        if (isReservedImage(id)) {
            reserved.insert(v);
            continue;
        }
        const std::string n = imageTypeName(id);
        names.insert(n);
        // Searching backwards from position 0 can match just at the start, so this is a prefix
        // test. "TEX_" does not match a name that begins with "TEXT_", since the fourth character
        // differs.
        if (n.rfind("BTN_", 0) == 0) ++btn;
        else if (n.rfind("TEXT_", 0) == 0) ++text;
        else if (n.rfind("TEX_", 0) == 0) ++tex;
        else ++other;
    }
    EXPECT_EQ(reserved, (std::set<int>{564, 566, 567, 568, 569, 570, 612, 613}));
    // A set drops duplicates, so 652 entries from 652 used ids mean that no two share a name.
    EXPECT_EQ(names.size(), 652u) << "every used name is distinct";
    EXPECT_EQ(btn, 291);
    EXPECT_EQ(tex, 351);
    EXPECT_EQ(text, 5);
    // Names without one of the three prefixes, such as Exit_button_active and Exit_button_normal.
    EXPECT_EQ(other, 5);
}

// Guards arithmetic on ids: the member at a zero-based index is found by adding the index to the
// first of its run, so an entry inserted inside a run would silently select the wrong image.
TEST(ImageTypeTable, IndexedRunsAreConsecutive) {
    // The index counts from zero, so TEX_GUIDE_1 plus 9 is TEX_GUIDE_10. It follows the order of
    // the entries and not the digits in their names: TEX_EFFECT_1_RUN plus 4 is TEX_EFFECT_6_RUNS,
    // value 267.
    struct Run { IMAGE_TYPE first; int firstValue; int index; IMAGE_TYPE expected; };
    const Run runs[] = {
        {IMAGE_TYPE::TEX_EFFECT_1_RUN, 263, 4, IMAGE_TYPE::TEX_EFFECT_6_RUNS},
        {IMAGE_TYPE::TEX_EFFECT_1_RUN, 263, 13, IMAGE_TYPE::TEX_EFFECT_WIDE},
        {IMAGE_TYPE::TEX_GUIDE_1, 358, 9, IMAGE_TYPE::TEX_GUIDE_10},
        {IMAGE_TYPE::TEX_GROUND1_NEWTAFFORD, 418, 2, IMAGE_TYPE::TEX_GROUND3_KINGSSTADIUM},
        {IMAGE_TYPE::TEX_GROUND1_NAME_NEWTAFFORD, 421, 2, IMAGE_TYPE::TEX_GROUND3_NAME_KINGSSTADIUM},
        {IMAGE_TYPE::TEX_INGAME_HUD_LEFT_PLAYER_1, 626, 10, IMAGE_TYPE::TEX_INGAME_HUD_LEFT_PLAYER_11},
        {IMAGE_TYPE::TEX_INGAME_HUD_RIGHT_PLAYER_1, 637, 10, IMAGE_TYPE::TEX_INGAME_HUD_RIGHT_PLAYER_11},
        {IMAGE_TYPE::BTN_ACHIEVEMENT_BATTING_ACTIVE, 133, 1, IMAGE_TYPE::BTN_ACHIEVEMENT_BATTING_NORMAL},
    };
    // Neighbouring runs also leave no room to grow. The left players occupy 626 to 636 and the
    // right players start at 637; the ground pictures end at 420 and their names start at 421.
    for (const Run& r : runs) {
        EXPECT_EQ(static_cast<int>(r.first), r.firstValue) << imageTypeName(r.first);
        EXPECT_EQ(r.first + r.index, r.expected) << imageTypeName(r.expected);
    }
}

// Like the image ids, clips are tied to numbers and their names double as file names under
// SOUNDS/. The samples run from the first clip, 0, to the last, 37.
TEST(SoundClipTable, ValuesNamesAndPaths) {
    struct Case { SOUND_CLIP clip; int value; const char* name; };
    const Case cases[] = {
        {SOUND_CLIP::BUTTON_CLICK, 0, "BUTTON_CLICK"},
        {SOUND_CLIP::MAIN_MENU, 9, "MAIN_MENU"},
        {SOUND_CLIP::COMMENTARY_FOUR_ONE, 13, "COMMENTARY_FOUR_ONE"},
        {SOUND_CLIP::COMMENTARY_SIX_FOUR, 20, "COMMENTARY_SIX_FOUR"},
        {SOUND_CLIP::YOUWIN_CROWD, 26, "YOUWIN_CROWD"},
        {SOUND_CLIP::GACHA_BGMUSIC, 34, "GACHA_BGMUSIC"},
        {SOUND_CLIP::COMMENTARY_WIDE, 37, "COMMENTARY_WIDE"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.clip), c.value) << c.name;
        EXPECT_STREQ(soundClipName(c.clip), c.name);
        EXPECT_EQ(soundResourcePath(c.clip), std::string("SOUNDS/") + c.name);
    }
    // 38 is one past the last clip and gives an empty name.
    EXPECT_STREQ(soundClipName(static_cast<SOUND_CLIP>(38)), "");
}

// Spells out the whole popup table a second time, so a change of wording, size or buttons has to
// be made in both places. Texts are compared character by character, including their leading,
// trailing and doubled spaces.
TEST(PopupTable, EveryKindHasItsTextSizeAndButtons) {
    using B = PopupButtons;
    // The modal column is compared with setsIsPop, and top is the y position of the label. The
    // rows use two layouts: size 24 at 140 and size 32 at 120.
    struct Row { POP_TYPE kind; const char* text; int size; float top; bool modal; B buttons; };
    const Row rows[] = {
        {POP_TYPE::NONETWORK, "Network Error occur", 24, 140, true, B::Ok},
        {POP_TYPE::WRONGSYSTEMDATE, "Please Check Sytem Time ", 24, 140, true, B::Ok},
        {POP_TYPE::SERVERERROR, "Server not Responding", 24, 140, true, B::Ok},
        {POP_TYPE::ALREADY_EXIST_USER, "User  with Same id already Exist", 24, 140, true, B::Ok},
        {POP_TYPE::PASSWORDMISMATCH, "Password  didn't Match", 24, 140, true, B::Ok},
        {POP_TYPE::EMAILISINVALID, "Please Enter Valid EmailId", 24, 140, true, B::Ok},
        {POP_TYPE::USERNAMENULL, "UserName/ID can not be blank", 24, 140, true, B::Ok},
        {POP_TYPE::PASSWORDNULL, "Password can not be blank", 24, 140, true, B::Ok},
        {POP_TYPE::USERNOTAUTHENTIATION, "Authentication Fail", 24, 140, true, B::Ok},
        {POP_TYPE::USERNAMEALREADYEXIST, "UserName Already Exist", 24, 140, true, B::Ok},
        {POP_TYPE::GAMEEXIT, " Do you want to Exit?", 32, 120, true, B::Ok},
        {POP_TYPE::NOTACESSTOFB, "No Access to Facebook Server", 24, 140, true, B::Ok},
        {POP_TYPE::PUSHMESSAGE, nullptr, 32, 120, false, B::OkOrAnyTap},
        {POP_TYPE::ALREADYPLAYEDTODAYZCT, "Today your not able to Play ZCT ", 32, 120, true, B::Ok},
        {POP_TYPE::ISSUEINFBCONNECTIVITY, "Issue With FB Connectivity Login As Guest ", 32, 120, true,
         B::OkAndRefresh},
        {POP_TYPE::ISSUEWITHLOGINWITHSERVER, "Issue With Network Connectivity Login As Guest ", 32, 120,
         true, B::OkAndRefresh},
        {POP_TYPE::FACEBOOKLOGIN, " Login  using Facebook to Challenge/Invite friends ", 32, 120, true,
         B::Ok},
        {POP_TYPE::GUESTLOGIN_FACEBOOKPOPUP, " Login  using Facebook/Server to proceed ", 32, 120, true,
         B::Ok},
        {POP_TYPE::LIVEMATCH_MESSAGE, " Coming Soon ", 32, 120, true, B::Ok},
    };
    // Nineteen rows for a count of 20. A kind added to the enum without a row here stops the test
    // before the loop, instead of going unchecked.
    ASSERT_EQ(std::size(rows), static_cast<size_t>(POP_TYPE_COUNT - 1));
    for (const Row& r : rows) {
        const PopupInfo& p = popupInfo(r.kind);
        SCOPED_TRACE(static_cast<int>(r.kind));
        // A null text is a valid entry: PUSHMESSAGE has no fixed wording and shows the message set
        // at run time.
        if (r.text) EXPECT_STREQ(p.text, r.text); else EXPECT_EQ(p.text, nullptr);
        EXPECT_EQ(p.fontSize, r.size);
        EXPECT_FLOAT_EQ(p.top, r.top);
        EXPECT_EQ(p.setsIsPop, r.modal);
        EXPECT_EQ(p.buttons, r.buttons);
    }
    // 25 is outside the table. The fallback entry has no text but still offers OK, which lets an
    // unknown popup be closed.
    const PopupInfo& unknown = popupInfo(static_cast<POP_TYPE>(25));
    EXPECT_EQ(unknown.text, nullptr);
    EXPECT_EQ(unknown.buttons, B::Ok);
}

}  // namespace
