#pragma once
// <coroutine> for every standard library the game builds with. A library that only has the
// pre-standard <experimental/coroutine> (the web build's) gets its names brought into std,
// where the compiler looks for them; they are the same types under another namespace.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
