# lock tests.
