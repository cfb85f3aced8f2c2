// What the library above declares for itself: a class whose vtable it emits, a template it
// instantiates, and an inline function any user emits on its own.
#pragma once

struct Shape {
  virtual ~Shape();
  virtual int sides() const;
};

template <class T>
struct Tally {
  static int count;
  T next();
};
template <class T>
int Tally<T>::count = 0;
template <class T>
T Tally<T>::next() {
  return T(++count);
}
extern template struct Tally<int>;

inline int twice(int x) { return 2 * x; }
