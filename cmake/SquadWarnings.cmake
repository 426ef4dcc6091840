# One place for the warning and floating-point flags every target gets.
function(squad_target_defaults target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion
    -ffp-contract=off)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC's coroutine support needs no flag in C++20; clang 14 needs the experimental header only.
    target_compile_options(${target} PRIVATE -Wno-missing-field-initializers)
  endif()
endfunction()
