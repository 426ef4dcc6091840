#pragma once
// What a class header needs to declare its fields: `static void Reflect(engine::ClassBuilder<T>&);`.
// The definition includes engine/reflect/ClassBuilder.h in the .cpp, which keeps the JSON reader
// out of every file that only uses the class.

namespace engine {
template <class T>
class ClassBuilder;
}  // namespace engine
