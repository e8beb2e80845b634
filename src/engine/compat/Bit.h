#pragma once
// std::bit_cast for every standard library the game builds with: the standard one where the
// library has it, otherwise the compiler's builtin under the same rules (same size, both
// trivially copyable).

#include <bit>
#include <type_traits>

namespace engine::compat {

#if defined(__cpp_lib_bit_cast)
using std::bit_cast;
#else
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
           std::is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

}  // namespace engine::compat
