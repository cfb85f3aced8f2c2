// The library above, which links the lower one.
int lower();

int upper() { return 1; }

int top() { return lower() * 2; }
