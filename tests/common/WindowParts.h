#pragma once
// A part of a window (a widget, a menu item, a command object) found by its
// objectName, the name the program knows it by. Not found, or not of the type
// asked for, it fails the test where it was asked for instead of crashing later.

#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace morvik::test {

template <class Part>
Part* child(const QObject& window, const char* name) {
  for (QObject* found : window.findChildren<QObject*>(QLatin1String(name))) {
    if (auto* part = dynamic_cast<Part*>(found)) return part;
  }
  ADD_FAILURE() << "the window has no part named " << name << " of the type asked for";
  throw std::logic_error(std::string("no window part ") + name);
}

}  // namespace morvik::test
