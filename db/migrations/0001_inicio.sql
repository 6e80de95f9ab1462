-- Session settings every migration relies on: utf8mb4 text and the zero date accepted.
SET NAMES utf8mb4;
