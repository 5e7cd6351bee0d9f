// What web/web_main.cpp asks of its page; web/page.js does the work.
mergeInto(LibraryManager.library, {
  redline_page_frame: function (workMilliseconds) {
    Module.redlinePage.frame(workMilliseconds);
  },
  redline_page_keep_files: function () {
    Module.redlinePage.keepFiles();
  },
  redline_page_failed: function (reason) {
    Module.redlinePage.failed(UTF8ToString(reason));
  },
});
