// The board tests' text-grid fixture, built into the hero tests for the skills that act on it.
#include "../../board/BoardFixture.cpp"
