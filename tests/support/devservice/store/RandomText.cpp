/*
 * Builds a string of the given length, each character drawn independently from the alphabet by the
 * system random generator.
 */
#include "support/devservice/store/RandomText.h"

#include <QRandomGenerator>

namespace devservice {

std::string randomText(int length, std::string_view alphabet) {
  std::string out;
  for (int i = 0; i < length; ++i)
    out += alphabet[QRandomGenerator::system()->bounded(static_cast<quint32>(alphabet.size()))];
  return out;
}

}  // namespace devservice
