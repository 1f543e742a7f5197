// Function tables whose every slot ends the process: the VM fills in the
// functions it implements, and a call of any other one fails loudly.
#pragma once

#include <jni.h>

#include <cstddef>
#include <cstring>
#include <utility>

namespace testvm {

enum class TableKind { Env, Invoke };

// Logs an UNEXPECTED record naming the slot and ends the process (Fatal).
[[noreturn]] void UnexpectedCall(TableKind table, size_t slot);

namespace detail {

// Never returns, so the arguments that a caller pushed do not matter.
template <TableKind Kind, size_t Slot>
void JNICALL UnexpectedSlot() {
    UnexpectedCall(Kind, Slot);
}

template <typename Table, TableKind Kind, size_t... Slots>
Table FillWithUnexpected(std::index_sequence<Slots...>) {
    using Function = void(JNICALL*)();
    const Function slots[] = {&UnexpectedSlot<Kind, Slots>...};
    static_assert(sizeof slots == sizeof(Table), "a JNI table is an array of function pointers");
    Table table;
    std::memcpy(&table, slots, sizeof table);
    return table;
}

}  // namespace detail

template <typename Table, TableKind Kind>
Table UnexpectedTable() {
    return detail::FillWithUnexpected<Table, Kind>(std::make_index_sequence<sizeof(Table) / sizeof(void*)>());
}

}  // namespace testvm
