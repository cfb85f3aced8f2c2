#pragma once
// How much a line of the guide's voice matters against the one speaking or queued.

enum class VoicePrio { chatter, normal, high, story };
