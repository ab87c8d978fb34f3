#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace kit::ui {

// Names one picker of the program: the window that lets the user choose a machine, a template,
// a signatory… `Result` is what a choice gives, `Args` what the asking window tells the picker.
// Each picker is one constant, declared widget-free in its folder's `Pickers.h`, so that rules,
// windows and tests all name the same picker; the windows that pick are installed once when the
// program starts, and a test installs its own for a scope (`ScopedPicker`).
template <typename Result, typename... Args>
struct PickerKey {
  const char* name;  // told when the picker is missing
};

template <typename Result, typename... Args>
using PickerFunction = std::function<std::optional<Result>(Args...)>;

namespace detail {
// The picker installed for a key (the address of its constant), type-erased; null when none.
std::shared_ptr<void> installedPicker(const void* key);
// Installs a picker for a key (null removes it) and returns the one it replaces.
std::shared_ptr<void> exchangePicker(const void* key, std::shared_ptr<void> picker);
// A picker asked for that was never installed: a programming fault. It stops a debug build;
// in use the user is told in Hungarian and the command goes on as if cancelled.
void missingPicker(const char* name);
}  // namespace detail

// Installs the picker of a key for the rest of the run (the running program's windows).
template <typename Result, typename... Args>
void installPicker(const PickerKey<Result, Args...>& key,
                   std::type_identity_t<PickerFunction<Result, Args...>> picker) {
  detail::exchangePicker(&key, std::make_shared<PickerFunction<Result, Args...>>(std::move(picker)));
}

// Asks the installed picker; empty when the user left it without a choice (or when no picker
// is installed, after telling so).
template <typename Result, typename... Args>
std::optional<Result> pick(const PickerKey<Result, Args...>& key, std::type_identity_t<Args>... args) {
  const std::shared_ptr<void> stored = detail::installedPicker(&key);
  if (!stored) {
    detail::missingPicker(key.name);
    return std::nullopt;
  }
  // Held while it runs, so that a picker replaced meanwhile is not destroyed under itself.
  const auto& picker = *static_cast<const PickerFunction<Result, Args...>*>(stored.get());
  if (!picker) {
    detail::missingPicker(key.name);
    return std::nullopt;
  }
  return picker(std::forward<Args>(args)...);
}

// Replaces the picker of a key while it lives (tests); the one it replaced comes back after.
template <typename Result, typename... Args>
class ScopedPicker {
 public:
  ScopedPicker(const PickerKey<Result, Args...>& key,
               std::type_identity_t<PickerFunction<Result, Args...>> picker)
      : key_(&key),
        previous_(detail::exchangePicker(
            &key, std::make_shared<PickerFunction<Result, Args...>>(std::move(picker)))) {}
  ~ScopedPicker() { detail::exchangePicker(key_, std::move(previous_)); }
  ScopedPicker(const ScopedPicker&) = delete;
  ScopedPicker& operator=(const ScopedPicker&) = delete;

 private:
  const void* key_;
  std::shared_ptr<void> previous_;
};

}  // namespace kit::ui
