#include "MorvikApplication.h"
#include "QtDialogs.h"
#include "Unit1.h"

int main(int argc, char** argv) {
  morvik::MorvikApplication app(argc, argv);
  morvik::QtDialogs dialogs;
  app.setErrorDialogs(&dialogs);
  morvik::TForm1 form(dialogs, morvik::defaultCatalogueLocation());
  dialogs.setParent(&form);
  form.show();
  return app.exec();
}
