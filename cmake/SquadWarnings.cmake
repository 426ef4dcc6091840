# One place for the warning and floating-point flags every target gets.
function(squad_target_defaults target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion
    -ffp-contract=off)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC's coroutine support needs no flag in C++20; clang 14 needs the experimental header only.
    target_compile_options(${target} PRIVATE -Wno-missing-field-initializers)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 is wrong here: once std::string's copies are inlined in an optimised build, it warns
    # about its own memcpy in char_traits.h (GCC bugs 105329, 105651: -Wrestrict, -Wstringop-overread,
    # -Wstringop-overflow, -Warray-bounds) wherever a short string is
    # built into another ("a" + std::to_string(n), a literal pushed into a vector). Not in our
    # code, and not in debug builds; the sanitizer build checks the bounds for real.
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds>)
  endif()
endfunction()

# One layer of the program: a static library of every .cpp below its folder.
function(squad_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  if(SQUAD_UNITY_LAYERS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()
  target_link_libraries(${name} PUBLIC ${ARGN})
  squad_target_defaults(${name})
  squad_precompiled_headers(${name} squad_engine)
endfunction()

# The standard and third-party headers nearly every file reads, parsed once instead of once per
# file. Only headers that do not depend on our code go here, so a file's meaning never changes with
# it; each file still includes what it uses. With a second argument the target reuses that
# target's header (same flags), so it is built once for all the layers.
function(squad_precompiled_headers target)
  if(NOT SQUAD_PRECOMPILED_HEADERS)
    return()
  endif()
  if(ARGC GREATER 1)
    target_precompile_headers(${target} REUSE_FROM ${ARGV1})
  else()
    # Emscripten's libc++ has only <experimental/coroutine>, which engine/core/Coroutine.h hides.
    set(coroutine <coroutine>)
    if(EMSCRIPTEN)
      set(coroutine)
    endif()
    target_precompile_headers(${target} PRIVATE
      <algorithm> <array> <cmath> ${coroutine} <cstdint> <deque> <filesystem> <functional> <map>
      <memory> <optional> <string> <string_view> <typeindex> <unordered_map> <utility> <variant>
      <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)
  endif()
endfunction()

# What a target may include: its include root in the build tree holds links to the source
# folders given (a layer's own and those of the layers below it) and nothing else, so a file that
# includes a header of a layer above its own does not compile. Targets that link it see at least
# as much through their own roots. scripts/check-layers.py checks the same order, and that of the
# engine's modules, in the test suite.
function(squad_include_root target)
  set(root "${PROJECT_BINARY_DIR}/include-roots/${target}")
  foreach(folder IN LISTS ARGN)
    get_filename_component(parent "${root}/${folder}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(NOT EXISTS "${root}/${folder}")
      file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()
