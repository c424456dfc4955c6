#pragma once

// The kind of a request on the live-score channel.
enum class QvrnRequestType { LIVE = 0, SCORE = 1, TIME = 2 };
