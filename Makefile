# The two commands a new user needs; everything else is CMake.
.PHONY: play test

JOBS ?= $(shell nproc)

play:
	./scripts/deps.sh
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target lanerun
	./build/release/lanerun $(ARGS)

test:
	./scripts/deps.sh
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug
