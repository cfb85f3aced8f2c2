// A lower library that reaches into the one above it, as the link check must catch: a plain call,
// a vtable, a template's instance and its static member, each defined only above. The inline
// function it emits itself is no call upward, although the library above defines it as well.
#include "Up.h"

int upper();

int lower() { return upper() + 1; }

Shape* lowShape() { return new Shape(); }

int lowNext() { return Tally<int>().next(); }

int lowCount() { return Tally<int>::count; }

int (*lowTwice)(int) = &twice;
