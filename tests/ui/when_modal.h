#pragma once
// Acts on a modal dialog of the real kind once it is up: the way the tests of
// the real dialogs answer them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>

namespace hc::test {

// Runs `act` on the modal window of type T once it is up (looked for every
// 10 ms, for up to five seconds).
template <class T>
void WhenModal(std::function<void(T&)> act, int triesLeft = 500) {
  QTimer::singleShot(10, [act, triesLeft] {
    auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!modal) {
      ASSERT_GT(triesLeft, 0) << "the dialog did not come up";
      WhenModal<T>(act, triesLeft - 1);
      return;
    }
    act(*modal);
  });
}

}  // namespace hc::test
