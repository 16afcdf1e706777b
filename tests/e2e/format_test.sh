#!/bin/sh
# The code keeps the form its .clang-format describes; tables that read
# better by hand sit between "clang-format off" and "clang-format on".
set -eu
source_dir=$2
cd "$source_dir"
files=$(find src tests bench fuzz -name '*.cc' -o -name '*.h' | sort)
# shellcheck disable=SC2086
if ! clang-format --dry-run --Werror $files; then
  echo "format_test: run clang-format -i on the files above" >&2
  exit 1
fi
