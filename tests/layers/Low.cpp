// A lower library that calls into the one above it: what the link check must catch.
int upper();

int lower() { return upper() + 1; }
