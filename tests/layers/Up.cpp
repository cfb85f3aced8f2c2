// The library above, which links the lower one.
#include "Up.h"

int lower();

int upper() { return 1; }

int top() { return lower() * 2; }

Shape::~Shape() = default;
int Shape::sides() const { return 3; }

template struct Tally<int>;

int (*upTwice)(int) = &twice;
