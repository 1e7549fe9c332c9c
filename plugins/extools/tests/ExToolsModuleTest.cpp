// The express tools' module loaded by name: the lock flag cleared and the library kept mapped
// after the unload; the comment class registered once; the commands and functions found after
// a load, the functions keeping their first registration on a second load, and both gone after
// the unload; list-taking functions refusing an empty argument.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"

namespace {

// The name has no extension, and the same string loads, queries and unloads, so all three calls
// mean one module.
const CString kModule = CString(KV_EXTOOLS_DIR) + _T("/extools");

// The tests load the module themselves, so the load is a checked step; the fixture starts the
// system, fetches the linker and cleans up.
class ExToolsModule : public ::testing::Test {
 protected:
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    linker = Kv::qyedDynamicLinker();
    // A fatal failure here makes gtest skip the test body but still run TearDown.
    ASSERT_NE(linker, nullptr);
  }
  // A test stopped by an ASSERT can leave the module loaded, and the next test would then not
  // begin with a fresh load. The result is dropped because the test may already have unloaded it.
  void TearDown() override { (void)Kv::qyrxUnloadModule(kModule.GetString()); }
  static const QyEdCommand* Find(const TCHAR* name) {
    return Kv::qyedRegCmds()->lookupGlobalCmd(name);
  }
  // Passes a list of one text item, so an empty argument is an item without characters, not a list
  // without items. The output is discarded; only the answer comes back.
  static bool Call(const TCHAR* name, const TCHAR* argument) {
    KvResbuf input, output;
    input.AddString(argument);
    return Kv::CallCustomFunction(CString(name), &input, &output);
  }
  QyRxDynamicLinker* linker = nullptr;
};

TEST_F(ExToolsModule, LoadsByNameClearsItsLockAndStaysMappedAfterTheUnload) {
  ASSERT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
  EXPECT_TRUE(linker->isModuleLoaded(kModule.GetString()));
  EXPECT_FALSE(linker->isModuleLocked(kModule.GetString()));
  ASSERT_TRUE(Kv::qyrxUnloadModule(kModule.GetString()));
  // RTLD_NOLOAD maps nothing: it gives a handle only if the library is already in the process, so
  // a non-null result shows that the unload left it mapped. Without that flag dlopen would load
  // the file itself and the check would prove nothing.
  void* handle = dlopen(KV_EXTOOLS_FILE, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr) << "the comment class points into the library";
  // A successful dlopen adds a reference even with RTLD_NOLOAD; it is given back here.
  dlclose(handle);
}

TEST_F(ExToolsModule, TheCommentClassIsRegisteredOnceWithItsNames) {
  ASSERT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
  QyRxClass* cls = Kv::ClassDictionaryAt(_T("KvCommentEntity"));
  ASSERT_NE(cls, nullptr);
  ASSERT_NE(cls->GetParent(), nullptr);
  EXPECT_EQ(CString(cls->GetParent()->name()), CString(_T("QyDbEntity")));
  EXPECT_EQ(CString(cls->DXF0()), CString(_T("CommentEntity")));
  EXPECT_EQ(CString(cls->App()), CString(_T("KvDrawObj CommentEntity Custom Entity")));
  EXPECT_EQ(cls->FileVar(), 500);
  EXPECT_EQ(cls->Var(), 201);
  EXPECT_EQ(cls->ProxyFlags(), 3071);
  // The object is put into no database, so the test owns it and deletes it, here while the module
  // is still loaded.
  QyRxObject* made = cls->create();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->isA(), cls);
  delete made;
  ASSERT_TRUE(Kv::qyrxUnloadModule(kModule.GetString()));
  // Comparing the address asks more than a lookup by name: the entry must be the very class object
  // found before the unload.
  EXPECT_EQ(Kv::ClassDictionaryAt(_T("KvCommentEntity")), cls) << "the unload keeps the class";
  ASSERT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
  EXPECT_EQ(Kv::ClassDictionaryAt(_T("KvCommentEntity")), cls);
}

TEST_F(ExToolsModule, TheStampClassIsRegisteredOnceWithItsNames) {
  ASSERT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
  QyRxClass* cls = Kv::ClassDictionaryAt(_T("KvStampEntity"));
  ASSERT_NE(cls, nullptr);
  ASSERT_NE(cls->GetParent(), nullptr);
  EXPECT_EQ(CString(cls->GetParent()->name()), CString(_T("QyDbEntity")));
  EXPECT_EQ(CString(cls->DXF0()), CString(_T("StampEntity")));
  EXPECT_EQ(CString(cls->App()), CString(_T("KvDrawObj StampEntity Custom Entity")));
  EXPECT_EQ(cls->ProxyFlags(), 3071);
  QyRxObject* made = cls->create();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->isA(), cls);
  delete made;
  ASSERT_TRUE(Kv::qyrxUnloadModule(kModule.GetString()));
  ASSERT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
  // The second load has to leave the class of the first in place, so the pointer taken before the
  // unload still matches.
  EXPECT_EQ(Kv::ClassDictionaryAt(_T("KvStampEntity")), cls);
}

TEST_F(ExToolsModule, CommandsAndFunctionsComeWithTheLoadAndGoWithTheUnload) {
  const TCHAR* const commands[] = {_T("KvET_DrawComment"), _T("KvET_DrawCircleComment"),
                                   _T("_KvMeasurementDistance"), _T("KvET_CaleArea"),
                                   // The marks drawn by hand, and keeping and clearing them.
                                   _T("_Revcloud"), _T("KvET_Pencil"), _T("KvET_SignName"),
                                   _T("Kv_ClearTouch"), _T("Kv_SaveTouch"), _T("KvET_DrawStamp")};
  // What each answers for an empty argument: the list and the delete of every comment need
  // none, the others refuse it.
  const struct {
    const TCHAR* name;
    bool answer;
  } functions[] = {{_T("KvET_DrawComment"), false},       {_T("KvET_DrawComment2"), false},
                   {_T("KvET_GetAllComment"), true},      {_T("KvET_DeleteAllComment"), true},
                   {_T("KvET_DeleteComment"), false},     {_T("KvET_SetCommentText"), false},
                   {_T("KvET_SaveEncryptionDWG"), false}, {_T("KvET_OpenEncryptionDWG"), false},
                   {_T("KvET_DrawStamp"), false},         {_T("KvET_GetAllStamp"), true},
                   {_T("KvET_DeleteAllStamp"), true},     {_T("KvET_GetBoundingBox"), false},
                   {_T("KvET_DrawStampEx"), false}};
  // The second round starts from an unloaded module, which shows that a load registers the
  // commands again after an unload took them away.
  for (int load = 0; load < 2; ++load) {
    ASSERT_TRUE(Kv::qyrxLoadModule(kModule.GetString())) << load;
    for (const TCHAR* name : commands) {
      // Looked up afresh in each round, because the unload removes the commands and a pointer from
      // the first round must not be reused.
      const QyEdCommand* command = Find(name);
      ASSERT_NE(command, nullptr) << CStringA(name).GetString();
      EXPECT_EQ(CString(command->groupName()), CString(_T("extools")));
      EXPECT_EQ(CString(command->localName()), CString(name));
      EXPECT_EQ(command->commandFlags(), 1);
    }
    for (const auto& f : functions)
      EXPECT_EQ(Call(f.name, _T("")), f.answer) << CStringA(f.name).GetString();
    ASSERT_TRUE(Kv::qyrxUnloadModule(kModule.GetString()));
    for (const TCHAR* name : commands) EXPECT_EQ(Find(name), nullptr);
    // The same call answered true while the module was loaded, so false here means the name is
    // gone, not that the argument was refused.
    EXPECT_FALSE(Call(_T("KvET_DeleteAllComment"), _T(""))) << "no such function after unload";
  }
}

}  // namespace
