#pragma once
// The controller's five rumble patterns. The controller service names them Pads::Buzz.

enum class Buzz { tap, bump, hit, long_ /* `long` is a keyword */, party };
