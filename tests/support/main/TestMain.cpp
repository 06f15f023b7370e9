/*
 * Entry point for the tests: runs the doctest suite on the command line when OwnDesktop::Inside
 * holds, and otherwise returns OwnDesktop::RunAgain's result.
 */
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include "OwnDesktop.h"

int main(int argc, char** argv) {
  if (!OwnDesktop::Inside()) return OwnDesktop::RunAgain();
  return doctest::Context(argc, argv).run();
}
