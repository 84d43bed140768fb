# The SDK jars the build requires in the extension folder, and the ones it adds unrequired.
set(QIV_EXTENSION_JARS
  commons-net-3.0.1.jar zxing.jar locSDK_5.1.jar achartengine-1.0.0.jar YoumiSdk_v6.4.4_2016-09-08.jar
  Sqlcrypt_SDK.jar alipaysdk.jar alipaysecsdk.jar payecopluginjar.jar TenpayServiceSDK_V5.0.jar
  UPPayAssistEx.jar UPPayPluginExStd.jar alipayutdid.jar WanpuPay_4.2.0.jar Baidu_MobAds_SDK_Wall.jar
  yjfsdk_00.jar Msc.jar mta-sdk-1.0.0.jar open_sdk.jar pushservice-4.4.0.71.jar faceppofflinesdk.jar
  faceppsdk.jar umeng-update-v2.7.0.jar umeng-analytics-v5.2.4.jar Baidu_CyberPlayer_SDK_1.7s.jar
  AMap_2DMap_V2.3.0.jar AMap_Services_V2.3.0.jar Android_Location_V1.3.0.jar Rong_IMKit_v1_3_4.jar
  SMSSDK-2.1.1.jar imageloader-1.9.2.jar libammsdk.jar android-support-v4.jar APlayerAndroid.jar
  luajava2.jar MobCommons-2016.0714.1402.jar MobTools-2016.0714.1402.jar)
# Archives of the resource folder (ZIP archives named .dll), its native libraries and dex.jar.
set(QIV_RESOURCE_ARCHIVES baidu.dll wanpu.dll youmeng.dll baiduplayer.dll rongyun.dll mob.dll)
set(QIV_RESOURCE_FILES libsqlcrypt.so libgnustl_shared.so libaplayer_android_22.so libaplayer_android_23.so
  libaplayer_ffmpeg.so libluajava.so libfaceppapi.so libofflineapi.so)
# Native libraries kept in the program folder itself.
set(QIV_PROGRAM_FOLDER_FILES libbdpush_V2_2_armeabi.so libbdpush_V2_2_mips.so)
