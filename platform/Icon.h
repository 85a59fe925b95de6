#pragma once
// An icon as the widgetset holds it; copies share the same pictures.
#include <memory>

class TIcon {
 public:
  struct Data;  // the widgetset's own
  TIcon() = default;
  explicit TIcon(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
  bool Empty() const { return data_ == nullptr; }
  const Data* Get() const { return data_.get(); }

 private:
  std::shared_ptr<const Data> data_;
};

// The application object's icon, the program's main icon.
TIcon ApplicationIcon();
